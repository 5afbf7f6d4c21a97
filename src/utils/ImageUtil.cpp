/*
 * Trims, cuts, scales and flattens bitmaps. Cropping and flattening both draw the source onto a
 * white canvas, so whatever the source does not cover, or covers with transparency, comes out
 * white. Trimming finds the rectangle inside the white border and then crops to it.
 */
#include "utils/ImageUtil.h"

#include "platform/imaging/PictureCodec.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb OPAQUE_WHITE = 0xFFFFFFFF;

QImage onWhite(QSize size, const QImage& source, QPoint offset)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!canvas.isNull())
        QPainter(&canvas).drawImage(offset, source);
    return canvas;
}

/// Works inwards from the edges, so a photo without a border costs next to nothing.
QRect contentOf(const QImage& bitmap)
{
    const QImage pixels = bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertedTo(QImage::Format_ARGB32);
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(pixels.constScanLine(y)); };
    const auto isBlank = [&](int y) {
        return std::all_of(row(y), row(y) + pixels.width(), [](QRgb pixel) { return pixel == OPAQUE_WHITE; });
    };

    int top = 0;
    int bottom = pixels.height() - 1;
    while (top <= bottom && isBlank(top))
        ++top;
    if (top > bottom)
        return pixels.rect();
    while (isBlank(bottom))
        --bottom;

    // The bounds start crossed and each row can only widen them, so later rows are read only
    // outside what is already kept. With width 10 and marks in columns 3 to 6, left falls from 9
    // to 3 and right climbs from 0 to 6.
    int left = pixels.width() - 1;
    int right = 0;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* line = row(y);
        for (int x = 0; x < left; ++x)
            left = line[x] == OPAQUE_WHITE ? left : x;
        for (int x = pixels.width() - 1; x > right; --x)
            right = line[x] == OPAQUE_WHITE ? right : x;
    }
    return {QPoint(left, top), QPoint(right, bottom)};
}

} // namespace

QImage ImageUtil::cropWhiteBorders(const QImage& bitmap)
{
    const QRect content = contentOf(bitmap);
    return content == bitmap.rect() ? bitmap
                                    : crop(content.x(), content.y(), content.width(), content.height(), bitmap);
}

QImage ImageUtil::crop(int x, int y, int width, int height, const QImage& source)
{
    return onWhite({width, height}, source, {-x, -y});
}

QImage ImageUtil::scaleBitmap(const QImage& bitmap, qreal scale)
{
    // The small addend saves products that land just under a whole number: 100 * 0.29 gives
    // 28.999..., which would be cut to 28. At least 1 remains, as a side of 0 makes a null image.
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(length * scale + 1e-6)); };
    return bitmap.scaled(scaled(bitmap.width()), scaled(bitmap.height()), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

QImage ImageUtil::aspectFill(const QImage& bitmap, QSize bounds)
{
    // Cut first and scaled second: a very narrow picture would otherwise be blown up beyond all memory.
    const QSize kept = bounds.scaled(bitmap.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    // For a 400 x 300 picture and bounds of 100 x 100, kept is 300 x 300 and overflow 100 x 0, so
    // 50 columns go on each side before scaling.
    const QSize overflow = bitmap.size() - kept;
    return crop(overflow.width() / 2, overflow.height() / 2, kept.width(), kept.height(), bitmap)
        .scaled(bounds, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ImageUtil::rotateBitmapData(const QImage& bitmapData, int orientation)
{
    return PictureCodec::upright(bitmapData, orientation);
}

QImage ImageUtil::renderFilters(const QImage& bitmap)
{
    return bitmap.format() == QImage::Format_RGB32 ? bitmap : onWhite(bitmap.size(), bitmap, {});
}
