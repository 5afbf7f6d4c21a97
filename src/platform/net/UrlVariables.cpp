/*
 * Keeps name-value pairs in a vector searched by name, so their order carries into the encoded
 * text.
 */
#include "platform/net/UrlVariables.h"

#include <QByteArrayList>

#include <algorithm>

void UrlVariables::set(const QString& name, const QString& value)
{
    // Only the first match changes; duplicates given to the constructor stay.
    const auto found = std::ranges::find(variables_, name, &Variable::first);
    if (found == variables_.end())
        variables_.emplace_back(name, value);
    else
        found->second = value;
}

QByteArray UrlVariables::encode() const
{
    QByteArrayList pairs;
    // Each part is encoded before joining, so `a&b` becomes `a%26b` and cannot split a pair.
    for (const auto& [name, value] : variables_)
        pairs.append(name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding());
    return pairs.join('&');
}
