/*
 * Turns the raw target and body of a request into its decoded query, form and file. The text is
 * taken apart by split() and cut(), which copy nothing: their pieces are views into the request's
 * own strings and hold only while those stay unchanged. The content type chooses how the body is
 * read.
 */
#include "http/Forms.h"

#include <QByteArray>

#include <algorithm>

namespace portal {
namespace {

/// The text before and after the first separator; all of it is "before" when there is none.
std::pair<std::string_view, std::string_view> cut(std::string_view text, std::string_view separator)
{
    const size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + separator.size())};
}

std::string decode(std::string_view encoded)
{
    // Plus signs become spaces first, so that a plus sent as %2B is decoded afterwards and stays a
    // plus.
    return QByteArray::fromPercentEncoding(QByteArray(encoded.data(), std::ssize(encoded)).replace('+', ' '))
        .toStdString();
}

std::multimap<std::string, std::string> decodePieces(const std::vector<std::string_view>& pieces)
{
    std::multimap<std::string, std::string> variables;
    for (const std::string_view piece : pieces) {
        const auto [name, value] = cut(piece, "=");
        variables.emplace(decode(name), decode(value));
    }
    return variables;
}

void decodeMultipart(Request& request)
{
    std::string boundary(cut(cut(request.contentType, "boundary=").second, ";").first);
    std::erase(boundary, '"');
    // The first delimiter has no line break before it and stays at the head of the first part,
    // where the searches below pass over it. The closing one leaves "--", which has no name and is
    // skipped.
    for (const std::string_view part : split(request.body, "\r\n--" + boundary)) {
        const auto [headers, content] = cut(part, "\r\n\r\n");
        // The space before name keeps this from matching inside filename.
        const auto name = cut(cut(headers, " name=\"").second, "\"").first;
        const auto fileName = cut(cut(headers, " filename=\"").second, "\"").first;
        if (!fileName.empty()) {
            request.fileName = fileName;
            request.file = content;
        } else if (!name.empty()) {
            request.form.emplace(name, content);
        }
    }
}

} // namespace

std::vector<std::string_view> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    // The separator must not be empty, or the text would never get shorter.
    while (!text.empty()) {
        const auto [piece, rest] = cut(text, separator);
        if (!piece.empty())
            pieces.push_back(piece);
        text = rest;
    }
    return pieces;
}

std::vector<std::string_view> queryPieces(const Request& request)
{
    return split(cut(request.target, "?").second, "&");
}

void decodeVariables(Request& request)
{
    request.query = decodePieces(queryPieces(request));
    if (request.contentType.starts_with("multipart/form-data"))
        decodeMultipart(request);
    else if (request.contentType.starts_with("application/x-www-form-urlencoded"))
        request.form = decodePieces(split(request.body, "&"));
}

} // namespace portal
