#pragma once

#include "platform/imaging/KeptBytes.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

/// Reads the structure of a JPEG file without decoding it. Any bytes are safe to give.
namespace JpegFile {

/// The EXIF orientation, the main picture's before the thumbnail's; 0 where there is none or it cannot be read.
int orientation(const QByteArray& file);
/// Whether the file is a JPEG that breaks off before its end. A decoder would paint the rest grey.
bool isTruncated(const QByteArray& file);
/// What libjpeg keeps beside the rows it gives: a progressive or multi-scan picture is held whole, as two bytes for
/// every value of every component, however small it is decoded. 0 for a file decoded as it is read; none for a file
/// whose frame cannot be found, although a decoder that skips stray bytes might find one.
std::optional<qint64> coefficientBytes(const QByteArray& file);

/// What libjpeg's rows take on the way to a picture `width` wide, with `blockRows` rows to a block as it reduces: each
/// component's row of blocks, and a row of the finest for each one that it enlarges. A picture wide and sampled
/// finely down holds megabytes so.
qint64 rowBytes(const QByteArray& file, int width, int blockRows);

/// What of the file a decoder needs: all but its metadata segments (comments, EXIF, colour profiles and the like),
/// which libjpeg keeps and Qt's reader reads through, however many, up to the whole file. With `toPixels`, only the
/// segments before the first scan are walked, which is all that a header read takes. None for a file of more segments
/// than a reader should walk; the whole of any other file than a JPEG.
std::optional<std::vector<KeptBytes::Range>> neededSegments(const QByteArray& file, bool toPixels);

/// How many scans the file holds, counting no further than one past `most`. Each scan of a progressive picture goes
/// over all of it again, so that their number, not the picture's size, says how long decoding takes.
int scanCount(const QByteArray& file, int most);

} // namespace JpegFile
