#include "platform/net/CurlUrl.h"

#include "platform/net/Http.h"

namespace {

/// Encodes the blanks and letters that an answer's links may hold raw, and leaves what is encoded already.
QByteArray withoutRawBytes(const QString& address)
{
    // Qt encodes a percent sign even when told to leave it.
    return address.toUtf8().toPercentEncoding("!#$&'()*+,/:;=?@[]").replace("%25", "%");
}

} // namespace

CurlUrl::CurlUrl(const QString& address)
{
    valid_ = curl_url_set(handle(), CURLUPART_URL, withoutRawBytes(address).constData(), 0) == CURLUE_OK &&
             (part(CURLUPART_SCHEME) == "http" || part(CURLUPART_SCHEME) == "https");
}

bool CurlUrl::isLoopback() const
{
    const QByteArray host = part(CURLUPART_HOST);
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

QByteArray CurlUrl::origin() const
{
    return part(CURLUPART_SCHEME) + "://" + part(CURLUPART_HOST) + ':' + part(CURLUPART_PORT);
}

QByteArray CurlUrl::part(CURLUPart which) const
{
    char* text = nullptr;
    curl_url_get(handle(), which, &text, CURLU_DEFAULT_PORT);
    QByteArray result = QByteArray(text).toLower();
    curl_free(text);
    return result;
}

bool isWebAddress(const QString& address)
{
    return CurlUrl(address).isValid();
}

bool isSameOrigin(const QString& first, const QString& second)
{
    const CurlUrl a(first);
    const CurlUrl b(second);
    return a.isValid() && b.isValid() && a.origin() == b.origin();
}
