#include "platform/imaging/PictureCodec.h"

#include "platform/imaging/BoxReducer.h"
#include "platform/imaging/Cancellation.h"
#include "platform/imaging/GifFile.h"
#include "platform/imaging/JpegFile.h"
#include "platform/imaging/KeptBytes.h"
#include "platform/imaging/PngFile.h"

#include <QImageReader>

namespace {

/// What libpng, zlib and libjpeg keep beside the rows: their tables, windows and buffers.
constexpr qint64 READER_BYTES = 2 << 20;
/// Whatever a decode gives is trimmed and scaled in this format.
constexpr qint64 WORK_PIXEL_BYTES = 4;
/// libjpeg reduces by 2, 4 or 8 as it decodes, each block of 8 rows to so many fewer.
constexpr int MAX_JPEG_REDUCTION = 8;
constexpr int JPEG_BLOCK = 8;

/// A GIF's last code may run on past its frame's end.
constexpr qint64 MOST_PIXELS_PAST_FRAME = 4096;

/// The most scans that a JPEG may hold. The encoders in use write ten or so; each scan of a progressive picture goes
/// over the whole of it again, so that two thousand scans make a small file take a hundred times as long.
constexpr int MAX_JPEG_SCANS = 100;

/// How a kind of file gets to the size shown.
enum class Route {
    /// Qt's reader reduces while it reads the rows: JPEGs, and true-colour PNGs that are not interlaced.
    Reduced,
    /// Any other PNG is reduced by a whole factor row by row on libpng, and Qt scales what is left.
    Streamed,
    /// Qt decodes the picture whole in its own format, and it is reduced after.
    Whole,
};

/// The bytes as Qt's readers read them, a piece at a time, which end as if the file did once the work is cancelled.
/// No QBuffer, whose bytes Qt's JPEG reader takes whole, past any look.
class WatchedBytes final : public QIODevice {
public:
    explicit WatchedBytes(const KeptBytes& bytes) : bytes_(bytes) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        if (Cancellation::isRequested())
            return -1;
        return bytes_.read(pos(), data, most);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const KeptBytes& bytes_;
};

/// What of the file a decoder is given; with `toPixels`, what a header read needs.
std::optional<std::vector<KeptBytes::Range>> neededRanges(const QByteArray& file, bool toPixels)
{
    return PngFile::isPng(file) ? PngFile::neededChunks(file, toPixels) : JpegFile::neededSegments(file, toPixels);
}

/// A reader on the file without the parts that only cost memory, and of the formats that photos come in alone: a
/// listing's photo has no business being a drawing that runs code of its own, or an icon, or a text format.
struct Reader {
    /// `toPixels`: for a header read alone.
    Reader(const QByteArray& file, bool toPixels)
        : file(file), needed(neededRanges(file, toPixels)),
          bytes(file, needed.value_or(std::vector<KeptBytes::Range>{{0, 0}}))
    {
        // Qt's limit holds for every reader in the process, so it is set for the largest pictures that are read at all;
        // the tighter limit of pictures that are only shown is kept by the plan, before Qt is asked to decode.
        [[maybe_unused]] static const bool limitSet =
            (QImageReader::setAllocationLimit(static_cast<int>(PictureCodec::OWN_LIMIT.bytes >> 20)), true);
        format = needed ? reader.format() : QByteArray();
        if (format == "gif")
            gif = GifFile::header(file);
    }

    bool isAllowed() const { return format == "jpeg" || format == "png" || (format == "gif" && gif); }

    /// As decoded. Qt's reader would go through every frame of a GIF to tell, and paints the first on its screen.
    QSize size() { return gif ? gif->screen : reader.size(); }

    /// The format of what Qt's reader decodes; a GIF's frames are painted on a 32-bit screen.
    QImage::Format decodedFormat()
    {
        const QImage::Format decoded = format == "gif" ? QImage::Format_Invalid : reader.imageFormat();
        return decoded == QImage::Format_Invalid ? QImage::Format_ARGB32 : decoded;
    }

    Route route(QSize size, QSize shown)
    {
        const QImage::Format decoded = decodedFormat();
        const bool isTrueColour = decoded == QImage::Format_RGB32 || decoded == QImage::Format_ARGB32;
        if (format == "jpeg" || (format == "png" && isTrueColour && !PngFile::isInterlaced(file)))
            return Route::Reduced;
        return format == "png" && BoxReducer::factorFor(size, shown) > 1 ? Route::Streamed : Route::Whole;
    }

    const QByteArray& file;
    std::optional<std::vector<KeptBytes::Range>> needed;
    KeptBytes bytes;
    WatchedBytes device{bytes};
    QImageReader reader{&device};
    QByteArray format;
    std::optional<GifFile::Header> gif;
};

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

/// As Qt lays the picture out: each row padded to 32 bits.
qint64 bytesOf(QImage::Format format, QSize size)
{
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    return (size.width() * bits + 31) / 32 * 4 * size.height();
}

bool isWorkFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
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

/// The size libjpeg decodes at on the way to `shown`: reduced by the power of two that leaves both sides no smaller.
QSize jpegReduced(QSize size, QSize shown)
{
    const int ratio = std::min(size.width() / shown.width(), size.height() / shown.height());
    int reduction = 1;
    while (reduction * 2 <= std::min(ratio, MAX_JPEG_REDUCTION))
        reduction *= 2;
    return {(size.width() + reduction - 1) / reduction, (size.height() + reduction - 1) / reduction};
}

/// From a picture of `from` in `format` to one of `to`, where reducing keeps no more than a row of the first beside it.
qint64 shrinkingBytes(QImage::Format format, QSize from, QSize to)
{
    if (from == to)
        return 0;
    const int factor = BoxReducer::factorFor(from, to);
    if (factor > 1)
        return BoxReducer::bytesFor(from, factor) + from.width() * WORK_PIXEL_BYTES + pixelsOf(to) * WORK_PIXEL_BYTES;
    return (isWorkFormat(format) ? 0 : pixelsOf(from) * WORK_PIXEL_BYTES) + pixelsOf(to) * WORK_PIXEL_BYTES;
}

/// What each route holds at its highest, counted as each step allocates: the one place where a decode is costed.
qint64 peakBytes(Reader& file, Route route, QSize size, QSize shown)
{
    const QImage::Format decoded = file.decodedFormat();
    const QSize rowOf(size.width(), 1);
    switch (route) {
    case Route::Reduced: {
        if (file.format != "jpeg")
            return bytesOf(QImage::Format_ARGB32, shown) + 2 * bytesOf(QImage::Format_RGBA64, rowOf);
        const QSize reduced = shown == size ? size : jpegReduced(size, shown);
        const int blockRows = JPEG_BLOCK * reduced.height() / size.height();
        return JpegFile::rowBytes(file.file, reduced.width(), std::max(blockRows, 1)) + bytesOf(decoded, reduced) +
               shrinkingBytes(decoded, reduced, shown);
    }
    case Route::Streamed: {
        const int factor = BoxReducer::factorFor(size, shown);
        const QSize reduced((size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor);
        return bytesOf(QImage::Format_RGBA64, rowOf) + BoxReducer::bytesFor(size, factor) +
               shrinkingBytes(QImage::Format_ARGB32, reduced, shown);
    }
    case Route::Whole:
        break;
    }
    // A GIF's frame that restores what lay beneath it keeps a copy of that too.
    const qint64 beneath = file.format == "gif" ? bytesOf(decoded, size) : 0;
    return bytesOf(decoded, size) + beneath + shrinkingBytes(decoded, size, shown);
}

DecodePlan planWith(Reader& file, QSize shown, DecodeLimit limit)
{
    const QSize size = file.isAllowed() ? file.size() : QSize();
    const std::optional<qint64> held = file.format == "jpeg" ? JpegFile::coefficientBytes(file.file) : 0;
    if (size.isEmpty() || pixelsOf(size) > limit.sourcePixels || !held)
        return {};
    const QSize decoded = covering(size, shown);
    const qint64 bytes = READER_BYTES + *held + peakBytes(file, file.route(size, decoded), size, decoded);
    const DecodePlan plan{decoded, bytes, pixelsOf(decoded) * WORK_PIXEL_BYTES};
    return plan.bytes > limit.bytes ? DecodePlan{} : plan;
}

/// Reduces by a whole factor first, so that no full-size copy of another format is made.
QImage shrunk(QImage picture, QSize size)
{
    if (picture.size() == size || picture.isNull())
        return picture;
    if (const int factor = BoxReducer::factorFor(picture.size(), size); factor > 1) {
        BoxReducer reducer(picture.size(), factor);
        reducer.addAll(picture);
        picture = reducer.result();
    } else if (!isWorkFormat(picture.format())) {
        // Qt scales other formats in a deeper one of its own, or not smoothly at all.
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
    }
    return picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

DecodePlan PictureCodec::plan(const QByteArray& file, QSize shown, DecodeLimit limit)
{
    Reader reader(file, true);
    return planWith(reader, shown, limit);
}

QImage PictureCodec::decode(const QByteArray& file, QSize shown, DecodeLimit limit)
{
    Reader reader(file, false);
    const DecodePlan plan = planWith(reader, shown, limit);
    if (plan.isRefused())
        return {};
    // Only a picture held whole can have more than one scan, and only then is it worth counting them.
    if (reader.format == "jpeg" && JpegFile::coefficientBytes(file) > 0 &&
        JpegFile::scanCount(file, MAX_JPEG_SCANS) > MAX_JPEG_SCANS)
        return {};
    // The time goes with the pixels coded, however few are kept.
    if (reader.gif) {
        const qint64 most = std::min(pixelsOf(reader.gif->frame.size()), limit.sourcePixels) + MOST_PIXELS_PAST_FRAME;
        if (GifFile::codedPixels(file, *reader.gif, most) > most)
            return {};
    }
    const QSize size = reader.size();
    QImage picture;
    switch (reader.route(size, plan.size)) {
    case Route::Reduced:
        if (plan.size != size)
            reader.reader.setScaledSize(plan.size);
        picture = reader.reader.read();
        break;
    case Route::Streamed:
        picture = shrunk(PngFile::decodeReduced(reader.bytes, BoxReducer::factorFor(size, plan.size)), plan.size);
        break;
    case Route::Whole:
        picture = shrunk(reader.reader.read(), plan.size);
        break;
    }
    // What a cancelled read gives is the picture in part.
    return Cancellation::isRequested() ? QImage() : picture;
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
