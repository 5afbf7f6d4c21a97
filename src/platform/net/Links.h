#pragma once

#include <QString>

/// Address arithmetic on links that a server hands out. A link's fragment stays its last part, and no path gets an
/// empty segment, which routers do not match.
namespace Links {

/// The path after the address, with exactly one slash between them.
QString join(const QString& address, const QString& path);

/// Whether the query names the variable, whatever its value. An encoded "#" belongs to the query.
bool hasVariable(const QString& link, const QString& name);

/// Adds variables, already encoded, to the query, in front of any fragment.
QString withQuery(const QString& link, const QByteArray& variables);

} // namespace Links
