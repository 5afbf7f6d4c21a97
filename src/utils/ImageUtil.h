#pragma once

#include <QImage>

/// Operations on bitmaps. They leave their input as it is and are safe on any thread.
namespace ImageUtil {

/// Cuts away the rows and columns of opaque pure white around the picture. An all-white picture stays whole.
QImage cropWhiteBorders(const QImage& bitmap);
/// Where the rectangle leaves the source it is white.
QImage crop(int x, int y, int width, int height, const QImage& source);
QImage scaleBitmap(const QImage& bitmap, qreal scale);
/// Scales the picture to cover `bounds`, and cuts what overflows evenly from both sides.
QImage aspectFill(const QImage& bitmap, QSize bounds);
/// Puts a photo upright by its EXIF orientation, 1 to 8; any other value leaves it as stored.
QImage rotateBitmapData(const QImage& bitmapData, int orientation);
/// Flattens the picture onto white.
QImage renderFilters(const QImage& bitmap);

} // namespace ImageUtil
