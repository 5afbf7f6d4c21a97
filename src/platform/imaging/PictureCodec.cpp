#include "platform/imaging/PictureCodec.h"

#include "platform/imaging/JpegFile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

/// Qt's own limit of 128 MB would refuse the photos of a 48-megapixel camera.
constexpr int MAX_DECODED_MEGABYTES = 512;
constexpr int MAX_JPEG_REDUCTION = 8;

QSize reduced(QSize size, QSize enough)
{
    int factor = 1;
    while (factor < MAX_JPEG_REDUCTION && size.width() / (2 * factor) >= std::max(1, enough.width()) &&
           size.height() / (2 * factor) >= std::max(1, enough.height()))
        factor *= 2;
    return {size.width() / factor, size.height() / factor};
}

} // namespace

QImage PictureCodec::decode(const QByteArray& file, QSize enough)
{
    [[maybe_unused]] static const bool limitRaised = (QImageReader::setAllocationLimit(MAX_DECODED_MEGABYTES), true);

    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "gif")
        return {};
    if (format == "jpeg" && enough.isValid())
        reader.setScaledSize(reduced(reader.size(), enough));
    return reader.read();
}

QImage PictureCodec::thumbnail(const QByteArray& file, int side)
{
    const QImage picture = decode(file, {side, side});
    const int kept = std::min(picture.width(), picture.height());
    const QImage square = picture.copy((picture.width() - kept) / 2, (picture.height() - kept) / 2, kept, kept);
    return square.isNull() ? square
                           : upright(square.scaledToWidth(side, Qt::SmoothTransformation), JpegFile::orientation(file));
}

QImage PictureCodec::upright(const QImage& picture, int orientation)
{
    const auto turned = [&](int degrees) { return picture.transformed(QTransform().rotate(degrees)); };
    switch (orientation) {
    case 2:
        return picture.mirrored(true, false);
    case 3:
        return picture.mirrored(true, true);
    case 4:
        return picture.mirrored(false, true);
    case 5:
        return turned(90).mirrored(true, false);
    case 6:
        return turned(90);
    case 7:
        return turned(90).mirrored(false, true);
    case 8:
        return turned(270);
    default:
        return picture;
    }
}
