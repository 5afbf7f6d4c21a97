#pragma once

#include "platform/net/CurlUrl.h"
#include "platform/net/Http.h"

#include <functional>

/// One request as a configured libcurl handle, with the answer it has gathered so far. Only the network thread makes,
/// drives and ends one.
class HttpTransfer {
public:
    /// Whether a large answer may come now; if not, libcurl holds it until the network thread resumes the transfer.
    using TurnTaker = std::function<bool()>;

    HttpTransfer(HttpRequest request, const QByteArray& userAgent, TurnTaker takeTurn);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    CURL* handle() const { return easy_; }
    /// Bytes sent and received, headers included, as they went over the network.
    qint64 bytesMoved() const;
    qint64 bytesLoaded() const { return body_.size(); }
    /// Negative while the server has not announced it.
    qint64 bytesAnnounced() const;
    /// Whether the answer was given up for growing over the cap, which fails the transfer.
    bool wasTooLarge() const { return tooLarge_; }
    /// Whether it waits for its turn to take in a large answer.
    bool isWaiting() const { return isWaiting_; }
    HttpResponse takeResponse();

private:
    static std::size_t receive(char* data, std::size_t, std::size_t size, void* self) noexcept;

    HttpRequest request_;
    CurlUrl url_;
    CURL* easy_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    QByteArray body_;
    bool tooLarge_ = false;
    TurnTaker takeTurn_;
    bool hasTurn_ = false;
    bool isWaiting_ = false;
};
