#include "platform/net/HttpTransfer.h"

#include <algorithm>
#include <utility>

namespace {
constexpr long MAX_REDIRECTS = 5;
} // namespace

HttpTransfer::HttpTransfer(HttpRequest request, const QByteArray& userAgent, TurnTaker takeTurn)
    : request_(std::move(request)), url_(request_.url), takeTurn_(std::move(takeTurn))
{
    // Left without an address, the transfer fails like any other.
    if (url_.isValid())
        curl_easy_setopt(easy_, CURLOPT_CURLU, url_.handle());
    if (url_.isLoopback())
        curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, userAgent.constData());
    // Left alone, libcurl asks for no coding and keeps a body in a content coding as it comes, but unpacks one sent in
    // a transfer coding that nobody asked for. Each kind of request says what it wants; the cap counts what is kept.
    const long decodes = request_.acceptsContentCoding ? 1L : 0L;
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, request_.acceptsContentCoding ? "" : nullptr);
    curl_easy_setopt(easy_, CURLOPT_HTTP_CONTENT_DECODING, decodes);
    curl_easy_setopt(easy_, CURLOPT_TRANSFER_ENCODING, 0L);
    // Ending a transfer then never waits for a name lookup, which ends by itself.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);

    if (request_.isSafe()) {
        // libcurl drops the Authorization header when a redirect changes the scheme, host or port.
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(easy_, CURLOPT_NOBODY, static_cast<long>(request_.method == "HEAD"));
    } else {
        // When a reused connection dies, libcurl sends the request again without asking.
        curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request_.method.constData());
        request_.headers.append("Expect:");
        if (request_.method == "POST") {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.constData());
        }
    }

    for (const QByteArray& header : std::as_const(request_.headers)) {
        if (!header.contains('\r') && !header.contains('\n'))
            headers_ = curl_slist_append(headers_, header.constData());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

HttpTransfer::~HttpTransfer()
{
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
}

qint64 HttpTransfer::bytesMoved() const
{
    curl_off_t sent = 0;
    curl_off_t received = 0;
    long headerBytes = 0;
    curl_easy_getinfo(easy_, CURLINFO_SIZE_UPLOAD_T, &sent);
    curl_easy_getinfo(easy_, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(easy_, CURLINFO_HEADER_SIZE, &headerBytes);
    // As they came, before any unpacking, so that a compressed trickle is no faster than a plain one.
    return sent + headerBytes + received;
}

qint64 HttpTransfer::bytesAnnounced() const
{
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
}

HttpResponse HttpTransfer::takeResponse()
{
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_header* location = nullptr;
    const bool hasLocation = curl_easy_header(easy_, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK;
    return {static_cast<int>(status), std::move(body_), hasLocation ? QString::fromUtf8(location->value) : QString()};
}

std::size_t HttpTransfer::receive(char* data, std::size_t, std::size_t size, void* self) noexcept
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    QByteArray& body = transfer.body_;
    // An announced length tells at once. libcurl hands the answer over decoded, so a small compressed answer that
    // unpacks into a huge one is caught as it grows.
    const qint64 announced = transfer.bytesAnnounced();
    if (announced > MAX_ANSWER_BYTES || static_cast<qsizetype>(size) > MAX_ANSWER_BYTES - body.size()) {
        transfer.tooLarge_ = true;
        return 0;
    }
    const qint64 coming = std::max(announced, static_cast<qint64>(body.size() + static_cast<qsizetype>(size)));
    if (transfer.request_.takesTurnsWhenLarge && !transfer.hasTurn_ && coming > LARGE_ANSWER_BYTES) {
        transfer.hasTurn_ = transfer.takeTurn_();
        transfer.isWaiting_ = !transfer.hasTurn_;
        // libcurl keeps these bytes and hands them over again once the transfer is resumed.
        if (transfer.isWaiting_)
            return CURL_WRITEFUNC_PAUSE;
    }
    if (body.isEmpty() && announced > 0)
        body.reserve(announced);
    body.append(data, static_cast<qsizetype>(size));
    return size;
}
