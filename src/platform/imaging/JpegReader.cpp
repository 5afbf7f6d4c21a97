// Reads JPEGs on libjpeg itself: its own header read sizes and costs the picture, and its scans are counted as it
// takes them in, so that no file can read one way to the plan and another to the decoder.

#include "platform/imaging/Cancellation.h"
#include "platform/imaging/JpegFile.h"
#include "platform/imaging/PictureReader.h"
#include "platform/imaging/Shrinking.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

/// What libjpeg is given at a time, between two looks at the cancellation.
constexpr qsizetype PIECE_BYTES = 64 << 10;
/// The encoders in use write ten or so; each scan of a progressive picture goes over the whole of it again, so that
/// two thousand scans make a small file take a hundred times as long.
constexpr int MAX_SCANS = 100;
/// Of the header, what libjpeg reads rather than passes over: its tables and frame take a few kilobytes, and each
/// kilobyte of tables takes it microseconds.
constexpr qsizetype MOST_TABLE_BYTES = 256 << 10;
/// libjpeg reduces by 2, 4 or 8 as it decodes, each block of 8 rows to so many fewer.
constexpr int MAX_REDUCTION = 8;
constexpr int BLOCK = DCTSIZE;
constexpr int CMYK_BYTES = 4;
constexpr J_COLOR_SPACE TRUE_COLOUR = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

/// Everything libjpeg points back into, kept together out of the frames that a jump leaves.
struct Reading {
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf back{};
    const QByteArray* file = nullptr;
    /// How far libjpeg has been given the file, skips included.
    qsizetype offset = 0;
    /// Of those, what was passed over unread.
    qsizetype skipped = 0;
    bool inHeader = true;
    bool warnedInHeader = false;
    int pieces = 0;
    DecoderLog* log = nullptr;
};

Reading& readingOf(j_common_ptr jpeg)
{
    return *static_cast<Reading*>(jpeg->client_data);
}

Reading& readingOf(j_decompress_ptr jpeg)
{
    return readingOf(reinterpret_cast<j_common_ptr>(jpeg));
}

[[noreturn]] void stop(Reading& reading, const char* why)
{
    if (!Cancellation::isRequested())
        reading.log->say(why);
    std::longjmp(reading.back, 1);
}

[[noreturn]] void giveUpReading(j_common_ptr jpeg)
{
    std::array<char, JMSG_LENGTH_MAX> text{};
    (*jpeg->err->format_message)(jpeg, text.data());
    stop(readingOf(jpeg), text.data());
}

void tell(j_common_ptr jpeg, int level)
{
    // Below zero, a fault in the file that libjpeg worked around; above, its tracing.
    if (level >= 0)
        return;
    Reading& reading = readingOf(jpeg);
    // Stray bytes in a header are how a file reads one way to one reader and another way to the next.
    reading.warnedInHeader = reading.warnedInHeader || reading.inHeader;
    std::array<char, JMSG_LENGTH_MAX> text{};
    (*jpeg->err->format_message)(jpeg, text.data());
    reading.log->say(text.data());
}

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fill(j_decompress_ptr jpeg)
{
    Reading& reading = readingOf(jpeg);
    const qsizetype size = reading.file->size();
    if (Cancellation::isRequested())
        stop(reading, "no longer wanted");
    if (reading.offset >= size)
        stop(reading, "the file ends early");
    if (reading.inHeader &&
        (reading.offset >= PictureReader::MOST_HEADER_BYTES || reading.offset - reading.skipped >= MOST_TABLE_BYTES))
        stop(reading, "too long a header");
    const qsizetype count = std::min(PIECE_BYTES, size - reading.offset);
    reading.source.next_input_byte = reinterpret_cast<const JOCTET*>(reading.file->constData() + reading.offset);
    reading.source.bytes_in_buffer = std::size_t(count);
    reading.offset += count;
    return TRUE;
}

void skip(j_decompress_ptr jpeg, long count)
{
    Reading& reading = readingOf(jpeg);
    if (count <= 0)
        return;
    reading.skipped += qsizetype(count);
    if (std::size_t(count) <= reading.source.bytes_in_buffer) {
        reading.source.next_input_byte += count;
        reading.source.bytes_in_buffer -= std::size_t(count);
        return;
    }
    // Past what was given, without reading it: the next fill finds out whether the file goes so far.
    reading.offset += qsizetype(count) - qsizetype(reading.source.bytes_in_buffer);
    reading.source.bytes_in_buffer = 0;
}

int nextByte(j_decompress_ptr jpeg)
{
    Reading& reading = readingOf(jpeg);
    if (reading.source.bytes_in_buffer == 0)
        fill(jpeg);
    --reading.source.bytes_in_buffer;
    return *reading.source.next_input_byte++;
}

/// Metadata is passed over unkept: libjpeg's own handler keeps nothing either, but does not count.
boolean passOver(j_decompress_ptr jpeg)
{
    Reading& reading = readingOf(jpeg);
    if (++reading.pieces > PictureReader::MOST_PIECES)
        stop(reading, "too many pieces");
    const int high = nextByte(jpeg);
    const int length = high << 8 | nextByte(jpeg);
    skip(jpeg, length - 2);
    return TRUE;
}

void watch(j_common_ptr common)
{
    Reading& reading = readingOf(common);
    if (Cancellation::isRequested())
        stop(reading, "no longer wanted");
    if (reading.jpeg.input_scan_number > MAX_SCANS)
        stop(reading, "too many scans");
}

/// Every call into libjpeg is made in functions like this one, where a jump back skips no destructor.
bool readHeaderOf(Reading& reading)
{
    if (setjmp(reading.back))
        return false;
    jpeg_create_decompress(&reading.jpeg);
    reading.source.init_source = startSource;
    reading.source.fill_input_buffer = fill;
    reading.source.skip_input_data = skip;
    reading.source.resync_to_restart = jpeg_resync_to_restart;
    reading.source.term_source = endSource;
    reading.jpeg.src = &reading.source;
    reading.progress.progress_monitor = watch;
    reading.jpeg.progress = &reading.progress;
    // JFIF's APP0 and Adobe's APP14 say how the colours are coded, and are libjpeg's to read.
    for (int marker = JPEG_APP0 + 1; marker <= JPEG_APP0 + 15; ++marker) {
        if (marker != JPEG_APP0 + 14)
            jpeg_set_marker_processor(&reading.jpeg, marker, passOver);
    }
    jpeg_set_marker_processor(&reading.jpeg, JPEG_COM, passOver);
    if (jpeg_read_header(&reading.jpeg, TRUE) != JPEG_HEADER_OK)
        return false;
    reading.inHeader = false;
    return !reading.warnedInHeader;
}

bool prepare(Reading& reading, int reduction, bool isCmyk)
{
    if (setjmp(reading.back))
        return false;
    reading.jpeg.scale_num = 1;
    reading.jpeg.scale_denom = unsigned(reduction);
    reading.jpeg.out_color_space = isCmyk ? JCS_CMYK : TRUE_COLOUR;
    jpeg_calc_output_dimensions(&reading.jpeg);
    return true;
}

/// CMYK as Adobe writes it, inverted, the way Qt's reader shows it too.
void fromCmyk(const JSAMPLE* in, QRgb* out, int width)
{
    for (int x = 0; x < width; ++x, in += CMYK_BYTES) {
        const int black = in[3];
        out[x] = qRgb(black * in[0] / 255, black * in[1] / 255, black * in[2] / 255);
    }
}

bool readRows(Reading& reading, QImage& picture, std::vector<JSAMPLE>& cmyk)
{
    if (setjmp(reading.back))
        return false;
    // A picture of many scans is taken in whole here, under the eye of the progress monitor.
    jpeg_start_decompress(&reading.jpeg);
    while (reading.jpeg.output_scanline < reading.jpeg.output_height) {
        if (Cancellation::isRequested())
            return false;
        const int y = int(reading.jpeg.output_scanline);
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        JSAMPROW row = cmyk.empty() ? reinterpret_cast<JSAMPROW>(line) : cmyk.data();
        if (jpeg_read_scanlines(&reading.jpeg, &row, 1) != 1)
            return false;
        if (!cmyk.empty())
            fromCmyk(cmyk.data(), line, picture.width());
    }
    // What follows the last row is not read: nothing there changes the picture.
    return true;
}

class JpegReader final : public PictureReader {
public:
    explicit JpegReader(const QByteArray& file)
    {
        reading_.file = &file;
        reading_.log = &log_;
        // Before libjpeg is created, which keeps it, so that a failure there finds its way back too.
        reading_.jpeg.client_data = &reading_;
        reading_.jpeg.err = jpeg_std_error(&reading_.errors);
        reading_.errors.error_exit = giveUpReading;
        reading_.errors.emit_message = tell;
    }
    // Also after a jump: it releases whatever libjpeg had allocated, and nothing on a struct never created.
    ~JpegReader() override { jpeg_destroy_decompress(&reading_.jpeg); }

    bool readHeader() override { return readHeaderOf(reading_) && !size().isEmpty() && isAsWalked(); }

    QSize size() const override { return {int(reading_.jpeg.image_width), int(reading_.jpeg.image_height)}; }

    qint64 peakBytes(QSize decoded) const override
    {
        const int reduction = reductionFor(decoded);
        const QSize reduced = reducedBy(reduction);
        const qint64 cmyk = isCmyk() ? qint64(reduced.width()) * CMYK_BYTES : 0;
        return coefficientBytes() + rowBytes(reduced.width(), BLOCK / reduction) + cmyk +
               Shrinking::bytesOf(QImage::Format_RGB32, reduced) +
               Shrinking::bytes(QImage::Format_RGB32, reduced, decoded);
    }

    QImage decode(QSize decoded) override
    {
        if (!prepare(reading_, reductionFor(decoded), isCmyk()))
            return {};
        QImage picture(int(reading_.jpeg.output_width), int(reading_.jpeg.output_height), QImage::Format_RGB32);
        std::vector<JSAMPLE> cmyk(isCmyk() ? std::size_t(picture.width()) * CMYK_BYTES : 0);
        if (picture.isNull() || !readRows(reading_, picture, cmyk))
            return {};
        return Shrinking::shrunk(std::move(picture), decoded);
    }

private:
    /// libjpeg passes over bytes that are no marker, and restart markers, which have no length, where a walk of the
    /// markers takes the next two bytes for one. A file read so could show another picture to whatever else reads it,
    /// or another orientation, and is refused unless the walk finds the frame and the first scan where libjpeg did.
    bool isAsWalked() const
    {
        const qsizetype read = reading_.offset - qsizetype(reading_.source.bytes_in_buffer);
        // The scan's marker, its length, the number of its components, two bytes for each and three more.
        const qsizetype scanHeader = 2 + 2 + 1 + 2 * qsizetype(reading_.jpeg.comps_in_scan) + 3;
        return JpegFile::layout(*reading_.file) == JpegFile::Layout{size(), read - scanHeader};
    }

    bool isCmyk() const
    {
        return reading_.jpeg.jpeg_color_space == JCS_CMYK || reading_.jpeg.jpeg_color_space == JCS_YCCK;
    }

    /// The power of two that leaves both sides no smaller than `decoded`.
    int reductionFor(QSize decoded) const
    {
        const QSize whole = size();
        const int ratio = std::min(whole.width() / decoded.width(), whole.height() / decoded.height());
        int reduction = 1;
        while (reduction * 2 <= std::min(ratio, MAX_REDUCTION))
            reduction *= 2;
        return reduction;
    }

    QSize reducedBy(int reduction) const
    {
        const QSize whole = size();
        return {(whole.width() + reduction - 1) / reduction, (whole.height() + reduction - 1) / reduction};
    }

    /// A progressive or multi-scan picture is held whole, as two bytes for every value of every component, however
    /// small it is decoded.
    qint64 coefficientBytes() const
    {
        if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&reading_.jpeg)))
            return 0;
        qint64 blocks = 0;
        for (int c = 0; c < reading_.jpeg.num_components; ++c) {
            const jpeg_component_info& component = reading_.jpeg.comp_info[c];
            // Rounded up to whole units of the finest sampling, as libjpeg allocates them.
            const auto rounded = [](qint64 length, qint64 unit) { return (length + unit - 1) / unit * unit; };
            blocks += rounded(component.width_in_blocks, component.h_samp_factor) *
                      rounded(component.height_in_blocks, component.v_samp_factor);
        }
        return blocks * BLOCK * BLOCK * qint64(sizeof(JCOEF));
    }

    /// What libjpeg's rows take on the way to a picture `width` wide, with `blockRows` rows to a block as it reduces:
    /// each component's row of blocks, and a row of the finest for each one that it enlarges. A picture wide and
    /// sampled finely down holds megabytes so.
    qint64 rowBytes(int width, int blockRows) const
    {
        const qint64 finestAcross = std::max(reading_.jpeg.max_h_samp_factor, 1);
        const qint64 finestDown = std::max(reading_.jpeg.max_v_samp_factor, 1);
        // Half as many again for the rows above and below that smooth enlarging reads.
        qint64 bytes = 0;
        for (int c = 0; c < reading_.jpeg.num_components; ++c) {
            const jpeg_component_info& component = reading_.jpeg.comp_info[c];
            const qint64 across = (width * component.h_samp_factor + finestAcross - 1) / finestAcross;
            bytes += across * component.v_samp_factor * blockRows * 3 / 2 + width * finestDown;
        }
        return bytes;
    }

    DecoderLog log_{"[JPEG]"};
    Reading reading_;
};

} // namespace

std::unique_ptr<PictureReader> makeJpegReader(const QByteArray& file)
{
    return std::make_unique<JpegReader>(file);
}
