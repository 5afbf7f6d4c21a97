#pragma once

#include <QString>

#include <curl/curl.h>

#include <memory>

/// An address as libcurl reads it, so that what is checked is what is then connected to.
class CurlUrl {
public:
    explicit CurlUrl(const QString& address);

    /// Only absolute http and https addresses are.
    bool isValid() const { return valid_; }
    bool isLoopback() const;
    QByteArray origin() const;
    CURLU* handle() const { return url_.get(); }

private:
    QByteArray part(CURLUPart which) const;

    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url_{curl_url(), &curl_url_cleanup};
    bool valid_ = false;
};
