#include "platform/imaging/PictureCodec.h"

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
