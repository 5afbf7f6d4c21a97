#pragma once

#include <QByteArray>

/// A gzip stream that unpacks into `head` followed by `filler` up to `size` bytes, built without ever holding them:
/// a body of a few hundred kilobytes that a client would inflate into as much as it is asked to.
QByteArray gzipped(const QByteArray& head, qint64 size, char filler = ' ');
