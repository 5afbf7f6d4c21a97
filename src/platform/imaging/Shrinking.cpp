/*
 * Brings a decoded picture to the size shown and foretells the memory that takes. The estimate
 * follows the same branches as the work: nothing for an equal size, a box reduction for a whole
 * factor above one, otherwise a conversion where the format needs it, then scaling. A change to
 * one has to be made in the other.
 */
#include "platform/imaging/Shrinking.h"

#include "platform/imaging/BoxReducer.h"

namespace {

bool isWorkFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

qint64 Shrinking::pixelsOf(QSize size)
{
    // Widened before multiplying, as a header's width times height can overflow an int.
    return qint64(size.width()) * size.height();
}

qint64 Shrinking::bytesOf(QImage::Format format, QSize size)
{
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    // Three pixels of 24 bits are 72 bits, which round up to three words, or 12 bytes a row.
    return (size.width() * bits + 31) / 32 * 4 * size.height();
}

qint64 Shrinking::bytes(QImage::Format format, QSize from, QSize to)
{
    if (from == to)
        return 0;
    const int factor = BoxReducer::factorFor(from, to);
    if (factor > 1)
        return BoxReducer::bytesFor(from, factor) + from.width() * WORK_PIXEL_BYTES + pixelsOf(to) * WORK_PIXEL_BYTES;
    return (isWorkFormat(format) ? 0 : pixelsOf(from) * WORK_PIXEL_BYTES) + pixelsOf(to) * WORK_PIXEL_BYTES;
}

QImage Shrinking::shrunk(QImage picture, QSize size)
{
    if (picture.size() == size || picture.isNull())
        return picture;
    if (const int factor = BoxReducer::factorFor(picture.size(), size); factor > 1) {
        BoxReducer reducer(picture.size(), factor);
        reducer.addAll(picture);
        picture = reducer.result();
    } else if (!isWorkFormat(picture.format())) {
        // Qt scales other formats in a deeper one of its own, or not smoothly at all.
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
    }
    // The reduction may already have landed on the size.
    return picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
