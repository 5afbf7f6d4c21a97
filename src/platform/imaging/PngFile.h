#pragma once

#include <QByteArray>

/// Reads the structure of a PNG file without decoding it. Any bytes are safe to give.
namespace PngFile {

bool isPng(const QByteArray& file);
/// Whether the rows come in seven passes, so that no row is whole before the last.
bool isInterlaced(const QByteArray& file);
/// The file without its text chunks. Qt's reader inflates every one of them, however large, before it looks at a
/// single pixel, and a picture never needs them. Anything else comes back as it is.
QByteArray withoutText(const QByteArray& file);

} // namespace PngFile
