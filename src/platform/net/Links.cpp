/*
 * Edits links as plain strings, cutting off the fragment first where the query is read or
 * extended, so that nothing after "#" is taken for part of it.
 */
#include "platform/net/Links.h"

#include <QUrl>

namespace {

/// The link up to its fragment, and the fragment with its "#".
std::pair<QString, QString> cutFragment(const QString& link)
{
    const qsizetype hash = link.indexOf('#');
    return hash < 0 ? std::pair(link, QString()) : std::pair(link.left(hash), link.mid(hash));
}

} // namespace

namespace Links {

QString join(const QString& address, const QString& path)
{
    QString base = address;
    while (base.endsWith('/'))
        base.chop(1);
    return path.startsWith('/') ? base + path : base + '/' + path;
}

bool hasVariable(const QString& link, const QString& name)
{
    const QString head = cutFragment(link).first;
    const qsizetype question = head.indexOf('?');
    if (question < 0)
        return false;
    // Names are compared decoded and without their value, so "%61=1" and a bare "a" both count as
    // "a".
    const QStringList pieces = head.mid(question + 1).split('&', Qt::SkipEmptyParts);
    return std::ranges::any_of(pieces, [&name](const QString& piece) {
        return QUrl::fromPercentEncoding(piece.section('=', 0, 0).toUtf8()) == name;
    });
}

QString withQuery(const QString& link, const QByteArray& variables)
{
    if (variables.isEmpty())
        return link;
    // With "y=2", "p?x=1#f" becomes "p?x=1&y=2#f", and "p?" becomes "p?y=2" without a stray "&".
    auto [head, fragment] = cutFragment(link);
    if (!head.contains('?'))
        head += '?';
    else if (!head.endsWith('?') && !head.endsWith('&'))
        head += '&';
    return head + QString::fromLatin1(variables) + fragment;
}

} // namespace Links
