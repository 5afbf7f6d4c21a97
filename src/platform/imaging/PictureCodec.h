#pragma once

#include <QImage>

/// How much a single decode may take.
struct DecodeLimit {
    /// Even a decoder that reduces as it reads goes through every pixel, so this bounds the time.
    qint64 sourcePixels;
    qint64 bytes;
};

/// What decoding a file takes, as its decoder's own header read tells it.
struct DecodePlan {
    /// Of the decoded picture; empty for a file that is refused.
    QSize size;
    /// The most that the decoder holds at once.
    qint64 bytes = 0;
    /// Of the decoded picture alone, in the 32-bit format in which it is trimmed and scaled.
    qint64 pictureBytes = 0;

    constexpr bool isRefused() const { return size.isEmpty(); }
    /// With the two copies that trimming and scaling make of the decoded picture.
    constexpr qint64 workBytes() const { return bytes + 2 * pictureBytes; }
};

/// Picture files in and out. Safe on any thread.
namespace PictureCodec {

/// For pictures that are only shown, such as the portal's photos: generous for any screen, small beside the memory
/// of a phone, and far below what a small file can claim in its header.
inline constexpr DecodeLimit SHOWN_LIMIT{64'000'000, 96 << 20};
/// For the thumbnails of a grid, several of which are made at once: room for any camera's JPEG.
inline constexpr DecodeLimit THUMBNAIL_LIMIT{SHOWN_LIMIT.sourcePixels, 48 << 20};
/// For the user's own photos, which are published at full size: room for a 48-megapixel camera and then some. Each
/// such photo is decoded whole and copied twice on its way to the form, so that a larger one is no photo at all.
inline constexpr DecodeLimit OWN_LIMIT{100'000'000, 512 << 20};

/// Reads the header alone, as the decoder does, and so belongs on a picture thread. A JPEG, PNG or GIF file within the
/// limit is planned at the smallest size that still covers `shown` (if given), and costed at what its kind takes to
/// get there: JPEGs and PNGs of every kind are reduced while their rows are read, a GIF only once it is decoded whole.
DecodePlan plan(const QByteArray& file, QSize shown, DecodeLimit limit);
/// The picture as stored, decoded as planned; a null image for a refused, broken or cut file.
QImage decode(const QByteArray& file, QSize shown, DecodeLimit limit);
/// Undoes an EXIF orientation, 1 to 8; any other value changes nothing.
QImage upright(const QImage& picture, int orientation);
QSize uprightSize(QSize stored, int orientation);
/// The upright middle of the picture, as a square; null beyond the thumbnails' limit.
QImage thumbnail(const QByteArray& file, int side);
/// The picture put upright, as a JPEG without any tag; no second full-size bitmap is made on the way.
QByteArray encodeJpeg(const QImage& picture, int orientation, int quality);

} // namespace PictureCodec
