// Decodes on libpng itself, which unlike Qt's reader hands over the rows of any kind of PNG one at a time.

#include "platform/imaging/BoxReducer.h"
#include "platform/imaging/Cancellation.h"
#include "platform/imaging/PngFile.h"

#include <QDebug>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include <png.h>

namespace {

struct Source {
    const KeptBytes& bytes;
    qint64 offset = 0;
};

void readFrom(png_structp png, png_bytep out, size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (qint64(length) > source->bytes.size() - source->offset)
        png_error(png, "the file ends early");
    if (Cancellation::isRequested())
        png_error(png, "no longer wanted");
    source->offset += source->bytes.read(source->offset, reinterpret_cast<char*>(out), qint64(length));
}

/// libpng's own handler would end the process; this one goes back to the decode, which gives up.
[[noreturn]] void fail(png_structp png, png_const_charp message)
{
    qDebug() << "[PNG]" << message;
    png_longjmp(png, 1);
}

void warn(png_structp, png_const_charp message)
{
    qDebug() << "[PNG]" << message;
}

/// Reads every row into the reducer. Holds no object that a jump out of libpng would skip.
bool readRows(png_structp png, png_infop info, Source& source, std::vector<QRgb>& row,
              std::optional<BoxReducer>& reducer, int factor)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, readFrom);
    png_read_info(png, info);
    const QSize size(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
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
    row.resize(std::size_t(size.width()));
    reducer.emplace(size, factor);

    for (const PngFile::Pass& pass : PngFile::passes(isInterlaced)) {
        const int across = (size.width() - pass.left + pass.across - 1) / pass.across;
        if (across <= 0 || pass.top >= size.height())
            continue;
        for (int y = pass.top; y < size.height(); y += pass.down) {
            if (Cancellation::isRequested())
                return false;
            png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
            reducer->add(row.data(), y, pass.left, pass.across, across);
        }
    }
    return true;
}

} // namespace

QImage PngFile::decodeReduced(const KeptBytes& file, int factor)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Source source{file};
    std::vector<QRgb> row;
    std::optional<BoxReducer> reducer;
    const bool isRead = info && readRows(png, info, source, row, reducer, factor);
    png_destroy_read_struct(&png, &info, nullptr);
    return isRead && reducer ? reducer->result() : QImage();
}
