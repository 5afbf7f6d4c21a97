#pragma once

#include <QByteArray>
#include <QImage>

#include <span>

/// Reads the structure of a PNG file without decoding it. Any bytes are safe to give.
namespace PngFile {

bool isPng(const QByteArray& file);
/// Whether the rows come in seven passes, so that no row is whole before the last.
bool isInterlaced(const QByteArray& file);
/// The file without its text chunks. Qt's reader inflates every one of them, however large, before it looks at a
/// single pixel, and a picture never needs them. Anything else comes back as it is.
QByteArray withoutText(const QByteArray& file);
/// Where each pass of a picture's rows starts, and its steps across and down.
struct Pass {
    int left;
    int top;
    int across;
    int down;
};
/// The seven passes of an interlaced picture, or the one of another.
std::span<const Pass> passes(bool isInterlaced);

/// The picture shrunk by a whole factor as its rows are read, of any kind, interlaced or not; the whole is never held.
/// Null for a file that is no whole PNG.
QImage decodeReduced(const QByteArray& file, int factor);

} // namespace PngFile
