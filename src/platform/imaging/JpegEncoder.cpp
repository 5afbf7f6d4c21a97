// Encodes on libjpeg itself, which unlike Qt's writer can be fed a picture band by band.

#include "platform/imaging/PictureCodec.h"

#include "platform/imaging/Cancellation.h"

#include <QDebug>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

/// Small enough to be turned within the processor's cache.
constexpr int BAND_ROWS = 64;

bool swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

/// The part of the stored picture that becomes these rows of the upright one.
QRect storedBand(QSize stored, int orientation, int top, int rows)
{
    const bool runsBackwards = orientation == 3 || orientation == 4 || orientation == 7 || orientation == 8;
    const int length = swapsSides(orientation) ? stored.width() : stored.height();
    const int start = runsBackwards ? length - top - rows : top;
    return swapsSides(orientation) ? QRect(start, 0, rows, stored.height()) : QRect(0, start, stored.width(), rows);
}

/// libjpeg's own handler ends the process, on a worker thread too and for want of memory; this one jumps back to the
/// encode, which gives up.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    /// Formatted where it happens, logged once back: short of memory, a log could not be written inside libjpeg.
    std::array<char, JMSG_LENGTH_MAX> failure;
};

void logMessage(j_common_ptr jpeg)
{
    std::array<char, JMSG_LENGTH_MAX> text{};
    (*jpeg->err->format_message)(jpeg, text.data());
    qDebug() << "[JPEG]" << text.data();
}

[[noreturn]] void giveUp(j_common_ptr jpeg)
{
    auto* errors = reinterpret_cast<Errors*>(jpeg->err);
    (*jpeg->err->format_message)(jpeg, errors->failure.data());
    std::longjmp(errors->back, 1);
}

/// Where the file grows. libjpeg's own memory destination frees its buffer as it grows and tells the new one only at
/// the end, so that an encode that stops part-way would leave a pointer to freed memory.
struct Output {
    jpeg_destination_mgr manager;
    JOCTET* bytes = nullptr;
    std::size_t capacity = 0;

    /// What has been written; while libjpeg asks for room, all of it is.
    std::size_t length() const { return capacity - manager.free_in_buffer; }
};

void grow(j_compress_ptr jpeg, std::size_t used, std::size_t capacity)
{
    auto* output = reinterpret_cast<Output*>(jpeg->dest);
    auto* bytes = static_cast<JOCTET*>(std::realloc(output->bytes, capacity));
    if (!bytes)
        ERREXIT(jpeg, JERR_OUT_OF_MEMORY);
    output->bytes = bytes;
    output->capacity = capacity;
    output->manager.next_output_byte = bytes + used;
    output->manager.free_in_buffer = capacity - used;
}

void startOutput(j_compress_ptr jpeg)
{
    constexpr std::size_t FIRST = 64 << 10;
    grow(jpeg, 0, FIRST);
}

boolean moreOutput(j_compress_ptr jpeg)
{
    const std::size_t full = reinterpret_cast<Output*>(jpeg->dest)->capacity;
    grow(jpeg, full, 2 * full);
    return TRUE;
}

void endOutput(j_compress_ptr) {}

/// The upright picture's rows, turned a band at a time; the band is kept here, out of the frames a jump leaves.
struct Bands {
    const QImage& picture;
    int orientation;
    QSize size;
    QImage band;
    int top = -BAND_ROWS;

    /// Null where the band cannot be made.
    JSAMPROW row(int y)
    {
        if (y >= top + BAND_ROWS) {
            top = y - y % BAND_ROWS;
            const int rows = std::min(BAND_ROWS, size.height() - top);
            band = PictureCodec::upright(picture.copy(storedBand(picture.size(), orientation, top, rows)), orientation)
                       .convertToFormat(QImage::Format_RGB32);
        }
        return band.isNull() ? nullptr : band.scanLine(y - top);
    }
};

/// Every call into libjpeg is made here, where a jump back skips no destructor.
bool compress(jpeg_compress_struct& jpeg, Errors& errors, Bands& bands, int quality, Output& output)
{
    if (setjmp(errors.back))
        return false;
    jpeg_create_compress(&jpeg);
    output.manager.init_destination = startOutput;
    output.manager.empty_output_buffer = moreOutput;
    output.manager.term_destination = endOutput;
    jpeg.dest = &output.manager;
    jpeg.image_width = bands.size.width();
    jpeg.image_height = bands.size.height();
    jpeg.input_components = 4;
    jpeg.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < bands.size.height(); ++y) {
        JSAMPROW row = Cancellation::isRequested() ? nullptr : bands.row(y);
        if (row == nullptr)
            return false;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    return true;
}

} // namespace

QSize PictureCodec::uprightSize(QSize stored, int orientation)
{
    return swapsSides(orientation) ? stored.transposed() : stored;
}

QByteArray PictureCodec::encodeJpeg(const QImage& picture, int orientation, int quality)
{
    const QSize size = uprightSize(picture.size(), orientation);
    if (size.isEmpty())
        return {};
    Errors errors{};
    jpeg_compress_struct jpeg{};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = giveUp;
    errors.manager.output_message = logMessage;
    Output output{};
    Bands bands{picture, orientation, size};
    const bool isEncoded = compress(jpeg, errors, bands, quality, output);
    if (errors.failure[0] != '\0') {
        try {
            qDebug() << "[JPEG]" << errors.failure.data();
        } catch (const std::bad_alloc&) {
        }
    }
    // Also after a jump: it releases whatever libjpeg had allocated, and nothing on a struct never created.
    jpeg_destroy_compress(&jpeg);
    QByteArray file =
        isEncoded ? QByteArray(reinterpret_cast<const char*>(output.bytes), qsizetype(output.length())) : QByteArray();
    std::free(output.bytes);
    return file;
}
