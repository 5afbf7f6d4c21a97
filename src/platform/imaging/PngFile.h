#pragma once

#include "platform/imaging/KeptBytes.h"

#include <QByteArray>
#include <QImage>

#include <span>

/// Reads the structure of a PNG file without decoding it. Any bytes are safe to give.
namespace PngFile {

bool isPng(const QByteArray& file);
/// Whether the rows come in seven passes, so that no row is whole before the last.
bool isInterlaced(const QByteArray& file);
/// What of the file a decoder needs: the pixels, palette, transparency and the few fixed-size chunks that say how to
/// show them. The rest only costs: Qt's reader inflates every text chunk, however large, before it looks at a single
/// pixel, libpng keeps every suggested palette and checks every other chunk, and a picture needs none of them. With
/// `toPixels`, only the chunks before the pixels are walked, which is all that a header read takes. None for a file of
/// more pieces than a reader should walk; the whole of any other file than a PNG.
std::optional<std::vector<KeptBytes::Range>> neededChunks(const QByteArray& file, bool toPixels);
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
QImage decodeReduced(const KeptBytes& file, int factor);

} // namespace PngFile
