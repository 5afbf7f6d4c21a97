#include "platform/imaging/PictureCodec.h"

#include "platform/imaging/JpegFile.h"
#include "platform/imaging/PngFile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

/// Unless the format says otherwise, a pixel is decoded into as many bytes as the widest of Qt's integer formats.
constexpr qint64 WIDEST_PIXEL_BYTES = 8;

/// A reader on the file without the parts that only cost memory, and of the formats that photos come in alone: a
/// listing's photo has no business being a drawing that runs code of its own, or an icon, or a text format.
struct Reader {
    explicit Reader(const QByteArray& file) : bytes(PngFile::withoutText(file))
    {
        // Qt's limit holds for every reader in the process, so it is set for the largest pictures that are read at all;
        // the tighter limit of pictures that are only shown is kept by the plan, before Qt is asked to decode.
        [[maybe_unused]] static const bool limitSet =
            (QImageReader::setAllocationLimit(static_cast<int>(PictureCodec::OWN_LIMIT.bytes >> 20)), true);
        buffer.setData(bytes);
        format = reader.format();
    }

    bool isAllowed() const { return format == "jpeg" || format == "png" || format == "gif"; }

    /// Qt reduces these while it reads the rows; PNGs of other kinds it decodes whole first, then scales.
    bool reducesWhileReading()
    {
        const QImage::Format decoded = reader.imageFormat();
        const bool isTrueColour = decoded == QImage::Format_RGB32 || decoded == QImage::Format_ARGB32;
        return format == "jpeg" || (format == "png" && isTrueColour && !PngFile::isInterlaced(bytes));
    }

    qint64 pixelBytes()
    {
        const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
        return bits > 0 ? (bits + 7) / 8 : WIDEST_PIXEL_BYTES;
    }

    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader{&buffer};
    QByteArray format;
};

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

/// The smallest size of the picture's proportions that covers `shown`; the picture's own if that is smaller.
QSize covering(QSize size, QSize shown)
{
    if (shown.isEmpty())
        return size;
    const qreal scale = std::max(qreal(shown.width()) / size.width(), qreal(shown.height()) / size.height());
    return scale >= 1 ? size
                      : QSize(std::max(1, qCeil(size.width() * scale)), std::max(1, qCeil(size.height() * scale)));
}

DecodePlan planWith(Reader& file, QSize shown, DecodeLimit limit)
{
    const QSize size = file.isAllowed() ? file.reader.size() : QSize();
    const std::optional<qint64> held = file.format == "jpeg" ? JpegFile::coefficientBytes(file.bytes) : 0;
    if (size.isEmpty() || pixelsOf(size) > limit.sourcePixels || !held)
        return {};
    const QSize decoded = file.reducesWhileReading() ? covering(size, shown) : size;
    const qint64 pictureBytes = pixelsOf(decoded) * file.pixelBytes();
    const DecodePlan plan{decoded, pictureBytes + *held, pictureBytes};
    return plan.bytes > limit.bytes ? DecodePlan{} : plan;
}

} // namespace

DecodePlan PictureCodec::plan(const QByteArray& file, QSize shown, DecodeLimit limit)
{
    Reader reader(file);
    return planWith(reader, shown, limit);
}

QImage PictureCodec::decode(const QByteArray& file, QSize shown, DecodeLimit limit)
{
    Reader reader(file);
    const DecodePlan plan = planWith(reader, shown, limit);
    if (plan.isRefused())
        return {};
    if (plan.size != reader.reader.size())
        reader.reader.setScaledSize(plan.size);
    return reader.reader.read();
}

QImage PictureCodec::thumbnail(const QByteArray& file, int side)
{
    const QImage picture = decode(file, {side, side}, THUMBNAIL_LIMIT);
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
