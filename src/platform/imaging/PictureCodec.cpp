/*
 * Plans, decodes and crops pictures, and turns them upright. Planning and decoding both pick a
 * reader by the file's first bytes and put it through the same steps: read the header, check the
 * pixels, choose a size, check the memory. An empty plan stands for a refusal and a null image for
 * a failure, so callers test the result rather than catch an error.
 */
#include "platform/imaging/PictureCodec.h"

#include "platform/imaging/Cancellation.h"
#include "platform/imaging/JpegFile.h"
#include "platform/imaging/PictureReader.h"
#include "platform/imaging/PngFile.h"
#include "platform/imaging/Shrinking.h"

#include <QDebug>

namespace {

/// What libpng, zlib and libjpeg keep beside the rows: their tables, windows and buffers.
constexpr qint64 READER_BYTES = 2 << 20;

/// The smallest size of the picture's proportions that covers `shown`; the picture's own if that is smaller.
QSize covering(QSize size, QSize shown)
{
    if (shown.isEmpty())
        return size;
    // The larger ratio wins, so that both sides cover: 4000x2000 for 500x500 gives max(0.125,
    // 0.25), hence 1000x500. Rounding up keeps a side from falling a pixel short.
    const qreal scale = std::max(qreal(shown.width()) / size.width(), qreal(shown.height()) / size.height());
    return scale >= 1 ? size
                      : QSize(std::max(1, qCeil(size.width() * scale)), std::max(1, qCeil(size.height() * scale)));
}

DecodePlan planWith(PictureReader* reader, QSize shown, DecodeLimit limit)
{
    if (!reader || !reader->readHeader())
        return {};
    const QSize size = reader->size();
    // Checked before any cost is worked out, on the stored size, since a small `shown` saves
    // memory but not the reading.
    if (Shrinking::pixelsOf(size) > limit.sourcePixels)
        return {};
    const QSize decoded = covering(size, shown);
    const DecodePlan plan{decoded, READER_BYTES + reader->peakBytes(decoded),
                          Shrinking::pixelsOf(decoded) * Shrinking::WORK_PIXEL_BYTES};
    return plan.bytes > limit.bytes ? DecodePlan{} : plan;
}

} // namespace

std::unique_ptr<PictureReader> PictureReader::of(const QByteArray& file)
{
    if (file.startsWith("\xFF\xD8"))
        return makeJpegReader(file);
    if (PngFile::isPng(file))
        return makePngReader(file);
    if (file.startsWith("GIF8"))
        return makeGifReader(file);
    return nullptr;
}

void DecoderLog::say(const char* message)
{
    // Messages one to three are printed, the fourth is replaced by the notice below, and later
    // ones are only counted.
    if (++said_ <= MOST_MESSAGES)
        qDebug() << kind_ << message;
    if (said_ == MOST_MESSAGES + 1)
        qDebug() << kind_ << "and more of the same picture";
}

DecodePlan PictureCodec::plan(const QByteArray& file, QSize shown, DecodeLimit limit)
{
    return planWith(PictureReader::of(file).get(), shown, limit);
}

QImage PictureCodec::decode(const QByteArray& file, QSize shown, DecodeLimit limit)
{
    const std::unique_ptr<PictureReader> reader = PictureReader::of(file);
    const DecodePlan plan = planWith(reader.get(), shown, limit);
    // A null reader gives an empty plan too, so past this line the reader exists and has read its
    // header, which its decode relies on.
    if (plan.isRefused())
        return {};
    const QImage picture = reader->decode(plan.size);
    // What a cancelled read gives is the picture in part.
    return Cancellation::isRequested() ? QImage() : picture;
}

QImage PictureCodec::thumbnail(const QByteArray& file, int side)
{
    const QImage picture = decode(file, {side, side}, THUMBNAIL_LIMIT);
    // The middle square is the same part of the picture whichever way it is turned, so the turn
    // can wait until the picture is small. A 1000x500 picture keeps 500x500 from x = 250.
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
        // Orientations 5 to 8 swap width and height. Turning first and then mirroring sideways
        // moves the pixel at (x, y) to (y, x).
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
