#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>

/// Reads the structure of a GIF file without decoding it. Any bytes are safe to give.
namespace GifFile {

struct Header {
    /// The logical screen, on which Qt's reader paints the frames whatever their size.
    QSize screen;
    /// The first frame's place, which may lie partly or wholly off the screen.
    QRect frame;
    /// Where the first frame's coded pixels start.
    qsizetype pixels;
};

/// The header and the first frame's place, found within a few thousand blocks; none for a file that is no GIF or has
/// no frame so near its start.
std::optional<Header> header(const QByteArray& file);

/// How many pixels the first frame's codes make, counting no further than one past `most`. A few bytes of codes can
/// make billions, and a decoder goes through every one, on the screen or off it.
qint64 codedPixels(const QByteArray& file, const Header& header, qint64 most);

} // namespace GifFile
