#pragma once

#include <QImage>

/// Picture files in and out. Safe on any thread.
namespace PictureCodec {

/// The picture as stored, or a null image for bytes that are no JPEG, PNG or GIF, or too large a one.
/// Given `enough`, a JPEG is decoded at the smallest of its cheap reductions that still covers that size.
QImage decode(const QByteArray& file, QSize enough = {});
/// Undoes an EXIF orientation, 1 to 8; any other value changes nothing.
QImage upright(const QImage& picture, int orientation);
QSize uprightSize(QSize stored, int orientation);
/// The upright middle of the picture, as a square.
QImage thumbnail(const QByteArray& file, int side);
/// The picture put upright, as a JPEG without any tag; no second full-size bitmap is made on the way.
QByteArray encodeJpeg(const QImage& picture, int orientation, int quality);

} // namespace PictureCodec
