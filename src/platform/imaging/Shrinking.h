#pragma once

#include <QImage>

/// The last step of every decode, from what a decoder gives to the size shown, and what it costs.
namespace Shrinking {

/// Whatever a decode gives is trimmed and scaled in this format.
inline constexpr qint64 WORK_PIXEL_BYTES = 4;

qint64 pixelsOf(QSize size);
/// As Qt lays the picture out: each row padded to 32 bits.
qint64 bytesOf(QImage::Format format, QSize size);
/// From a picture of `from` in `format` to one of `to`, where reducing keeps no more than a row of the first beside it.
qint64 bytes(QImage::Format format, QSize from, QSize to);
/// Reduces by a whole factor first, so that no full-size copy of another format is made.
QImage shrunk(QImage picture, QSize size);

} // namespace Shrinking
