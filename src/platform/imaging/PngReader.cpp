// Reads PNGs on libpng itself, which unlike Qt's reader hands over the rows of any kind of PNG one at a time, and
// whose header read alone sizes the picture.

#include "platform/imaging/BoxReducer.h"
#include "platform/imaging/Cancellation.h"
#include "platform/imaging/PictureReader.h"
#include "platform/imaging/PngFile.h"
#include "platform/imaging/Shrinking.h"

#include <csetjmp>
#include <cstring>
#include <optional>
#include <vector>

#include <png.h>

namespace {

/// Known chunks that change nothing of the pixels as shown here, passed over like unknown ones: libpng would keep
/// every suggested palette and inflate every text.
constexpr char IGNORED[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
                           "tEXt\0tIME\0zTXt";
constexpr int IGNORED_COUNT = sizeof(IGNORED) / 5;
/// Of a row of libpng's, at its deepest: 16 bits to each of four channels, and the row before it to undo filters.
constexpr qint64 LIBPNG_ROW_PIXEL_BYTES = 2 * 8;

/// Everything libpng points back into.
struct PngReading {
    const QByteArray* file = nullptr;
    qsizetype offset = 0;
    bool inHeader = true;
    int chunks = 0;
    DecoderLog* log = nullptr;
};

void readFrom(png_structp png, png_bytep out, size_t length)
{
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    if (Cancellation::isRequested())
        png_error(png, "no longer wanted");
    if (reading.inHeader) {
        if ((png_get_io_state(png) & PNG_IO_CHUNK_HDR) && ++reading.chunks > PictureReader::MOST_PIECES)
            png_error(png, "too many chunks");
        if (reading.offset + qint64(length) > PictureReader::MOST_HEADER_BYTES)
            png_error(png, "too long a header");
    }
    if (qint64(length) > reading.file->size() - reading.offset)
        png_error(png, "the file ends early");
    std::memcpy(out, reading.file->constData() + reading.offset, length);
    reading.offset += qsizetype(length);
}

/// libpng's own handler would end the process; this one goes back to the decode, which gives up.
[[noreturn]] void fail(png_structp png, png_const_charp message)
{
    if (!Cancellation::isRequested())
        static_cast<DecoderLog*>(png_get_error_ptr(png))->say(message);
    png_longjmp(png, 1);
}

void warn(png_structp png, png_const_charp message)
{
    static_cast<DecoderLog*>(png_get_error_ptr(png))->say(message);
}

bool readHeaderOf(png_structp png, png_infop info, PngReading& reading)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reading, readFrom);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, reinterpret_cast<png_const_bytep>(IGNORED), IGNORED_COUNT);
    png_set_chunk_cache_max(png, PictureReader::MOST_PIECES);
    png_set_chunk_malloc_max(png, PictureReader::MOST_HEADER_BYTES);
    png_read_info(png, info);
    reading.inHeader = false;
    return true;
}

/// Where each row of a pass goes: into a reducer, or straight into the picture.
struct Rows {
    std::vector<QRgb> row;
    std::optional<BoxReducer> reducer;
    QImage* whole = nullptr;

    void add(int y, const PngFile::Pass& pass, int count)
    {
        if (reducer) {
            reducer->add(row.data(), y, pass.left, pass.across, count);
            return;
        }
        auto* line = reinterpret_cast<QRgb*>(whole->scanLine(y));
        for (int i = 0, x = pass.left; i < count; ++i, x += pass.across)
            line[x] = row[std::size_t(i)];
    }
};

/// Reads every row, and nothing after the last: chunks there change nothing of the picture.
bool readRows(png_structp png, png_infop info, QSize size, Rows& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const bool isInterlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // Every kind becomes 8-bit ARGB in the byte order of QRgb.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    } else {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    png_read_update_info(png, info);
    for (const PngFile::Pass& pass : PngFile::passes(isInterlaced)) {
        const int across = (size.width() - pass.left + pass.across - 1) / pass.across;
        if (across <= 0 || pass.top >= size.height())
            continue;
        for (int y = pass.top; y < size.height(); y += pass.down) {
            if (Cancellation::isRequested())
                return false;
            png_read_row(png, reinterpret_cast<png_bytep>(rows.row.data()), nullptr);
            rows.add(y, pass, across);
        }
    }
    return true;
}

class PngReader final : public PictureReader {
public:
    explicit PngReader(const QByteArray& file)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &log_, fail, warn)),
          info_(png_ ? png_create_info_struct(png_) : nullptr)
    {
        reading_.file = &file;
        reading_.log = &log_;
    }
    ~PngReader() override { png_destroy_read_struct(&png_, &info_, nullptr); }

    bool readHeader() override
    {
        if (!info_ || !readHeaderOf(png_, info_, reading_))
            return false;
        size_ = QSize(int(png_get_image_width(png_, info_)), int(png_get_image_height(png_, info_)));
        return !size_.isEmpty();
    }

    QSize size() const override { return size_; }

    qint64 peakBytes(QSize decoded) const override
    {
        const int factor = BoxReducer::factorFor(size_, decoded);
        const QSize reduced((size_.width() + factor - 1) / factor, (size_.height() + factor - 1) / factor);
        const qint64 rows = size_.width() * (LIBPNG_ROW_PIXEL_BYTES + Shrinking::WORK_PIXEL_BYTES);
        const qint64 read =
            factor > 1 ? BoxReducer::bytesFor(size_, factor) : Shrinking::bytesOf(QImage::Format_ARGB32, size_);
        return rows + read + Shrinking::bytes(QImage::Format_ARGB32, reduced, decoded);
    }

    QImage decode(QSize decoded) override
    {
        Rows rows;
        rows.row.resize(std::size_t(size_.width()));
        const int factor = BoxReducer::factorFor(size_, decoded);
        QImage whole;
        if (factor > 1) {
            rows.reducer.emplace(size_, factor);
        } else {
            whole = QImage(size_, hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (whole.isNull())
                return {};
            rows.whole = &whole;
        }
        if (!readRows(png_, info_, size_, rows))
            return {};
        return Shrinking::shrunk(rows.reducer ? rows.reducer->result() : whole, decoded);
    }

private:
    bool hasAlpha() const
    {
        return (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
    }

    DecoderLog log_{"[PNG]"};
    png_structp png_;
    png_infop info_;
    PngReading reading_;
    QSize size_;
};

} // namespace

std::unique_ptr<PictureReader> makePngReader(const QByteArray& file)
{
    return std::make_unique<PngReader>(file);
}
