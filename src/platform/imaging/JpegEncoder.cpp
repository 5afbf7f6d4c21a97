// Encodes on libjpeg itself, which unlike Qt's writer can be fed a picture band by band.

#include "platform/imaging/PictureCodec.h"

#include <QScopeGuard>

#include <cstdio>

#include <jpeglib.h>

namespace {

/// Small enough to be turned within the processor's cache.
constexpr int BAND_ROWS = 64;

bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

/// The part of the stored picture that becomes these rows of the upright one.
QRect storedBand(QSize stored, int orientation, int top, int rows)
{
    const bool runsBackwards = orientation == 3 || orientation == 4 || orientation == 7 || orientation == 8;
    const int length = swapsSides(orientation) ? stored.width() : stored.height();
    const int start = runsBackwards ? length - top - rows : top;
    return swapsSides(orientation) ? QRect(start, 0, rows, stored.height()) : QRect(0, start, stored.width(), rows);
}

} // namespace

QSize PictureCodec::uprightSize(QSize stored, int orientation)
{
    return swapsSides(orientation) ? stored.transposed() : stored;
}

QByteArray PictureCodec::encodeJpeg(const QImage& picture, int orientation, int quality)
{
    // libjpeg ends the process on an error, and the size is the only one that a picture can cause.
    const QSize size = uprightSize(picture.size(), orientation);
    if (size.isEmpty() || std::max(size.width(), size.height()) > JPEG_MAX_DIMENSION)
        return {};

    jpeg_error_mgr errors{};
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_create_compress(&jpeg);
    const auto release = qScopeGuard([&] {
        jpeg_destroy_compress(&jpeg);
        std::free(bytes);
    });
    jpeg_mem_dest(&jpeg, &bytes, &length);
    jpeg.image_width = size.width();
    jpeg.image_height = size.height();
    jpeg.input_components = 4;
    jpeg.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);

    jpeg_start_compress(&jpeg, TRUE);
    for (int top = 0; top < size.height(); top += BAND_ROWS) {
        const int rows = std::min(BAND_ROWS, size.height() - top);
        QImage band = upright(picture.copy(storedBand(picture.size(), orientation, top, rows)), orientation)
                          .convertToFormat(QImage::Format_RGB32);
        if (band.isNull())
            return {};
        for (int y = 0; y < rows; ++y) {
            JSAMPROW row = band.scanLine(y);
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
    }
    jpeg_finish_compress(&jpeg);
    return {reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length)};
}
