/*
 * Builds picture files in memory, partly with Qt, libjpeg and zlib and partly byte by byte, and
 * measures the memory that work on them takes. The quartered pictures share one design, a top left
 * quarter of ink on paper, whatever their format. PNG data runs from rows through the `Deflater`
 * into `pngChunk`; GIF data runs from codes into `gifBlocks`. Several JPEG and PNG makers take a
 * small finished file and patch its header or insert segments at a fixed place, so they depend on
 * the exact layout that the plain makers give.
 */
#include "support/TestPhotos.h"

#include "platform/imaging/PngFile.h"
#include "support/Gzip.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <bit>
#include <cstdio>
#include <span>

#include <jpeglib.h>
#include <zlib.h>

QByteArray taggedJpeg(const QImage& stored, int orientation, bool littleEndian)
{
    // The two letters name the byte order in which all the numbers after them are written, so the
    // stream must be set to the same one.
    QByteArray tiff = littleEndian ? "II" : "MM";
    QDataStream out(&tiff, QIODevice::Append);
    out.setByteOrder(littleEndian ? QDataStream::LittleEndian : QDataStream::BigEndian);
    out << quint16(42) << quint32(8) << quint16(1) << quint16(274) << quint16(3) << quint32(1) << quint16(orientation)
        << quint16(0) << quint32(0);

    QBuffer jpeg;
    stored.save(&jpeg, "jpeg", 90);
    // The segment's length counts its own 2 bytes, the 6 of the Exif mark and the 26 of the block:
    // 34, which fits the one low byte written here. The segment goes in at 2, right after the
    // marker that opens the file.
    const QByteArray segment = QByteArray("\xFF\xE1\0", 3) + char(tiff.size() + 8) + QByteArray("Exif\0\0", 6) + tiff;
    return QByteArray(jpeg.data()).insert(2, segment);
}

QByteArray testPhoto(QSize upright, int orientation, bool littleEndian)
{
    QImage picture(upright, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(QRect({}, upright / 2), Qt::red);

    // Qt's own reader says how to store it: turning by the inverse tag. Only 6 and 8 are not their own inverse.
    QBuffer inverse;
    // For 6, an upright picture of 40 by 20 is tagged 8 and read back as 20 by 40; stored under 6,
    // it is turned to 40 by 20 again.
    inverse.setData(taggedJpeg(picture, orientation == 6 ? 8 : orientation == 8 ? 6 : orientation, false));
    // Zero lifts Qt's limit on the memory of one image, for the rest of the process and not just
    // for this reader.
    QImageReader::setAllocationLimit(0);
    QImageReader reader(&inverse);
    reader.setAutoTransform(true);
    return taggedJpeg(reader.read(), orientation, littleEndian);
}

// Looks down the column at a quarter of the width, which is red in its upper half only when the
// picture stands upright. At a height of 100 the rows 0, 20 and 40 must be red, and 60 and 90 must
// not. The threshold leaves room for what JPEG changes in the colours.
bool isUpright(const QByteArray& jpeg, QSize size)
{
    const QImage picture = QImage::fromData(jpeg);
    const auto isRightAt = [&](int tenths) {
        return (picture.pixelColor(size.width() / 4, size.height() * tenths / 10).red() > 128) == (tenths < 5);
    };
    // The size is compared first, so no pixel is asked of a picture that could not be read.
    return picture.size() == size && std::ranges::all_of(std::array{0, 2, 4, 6, 9}, isRightAt);
}

namespace {

/// A GIF's data, in blocks of at most 255 bytes, each after its length.
QByteArray gifBlocks(const QByteArray& packed)
{
    QByteArray blocks;
    // 600 bytes become blocks of 255, 255 and 90. The empty block that ends the data is left to
    // the caller.
    for (qsizetype offset = 0; offset < packed.size(); offset += 255) {
        const QByteArray block = packed.mid(offset, 255);
        blocks += char(block.size()) + block;
    }
    return blocks;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

/// So many copies of a row.
using Rows = std::vector<std::pair<QByteArray, qint64>>;

/// Deflates the rows in their order without ever holding more than a row.
QByteArray deflateRows(const Rows& rows)
{
    Deflater deflater(Deflater::Format::Zlib);
    for (const auto& [row, count] : rows) {
        // A count of 0 adds nothing, as for a pass whose rows all cross the ink.
        for (qint64 y = 0; y < count; ++y)
            deflater.feed(row);
    }
    return deflater.finish();
}

QByteArray deflateRows(const QByteArray& row, qint64 rows)
{
    return deflateRows(Rows{{row, rows}});
}

/// Packs samples of `depth` bits, most significant first, as a PNG row does.
class SampleWriter {
public:
    explicit SampleWriter(int depth) : depth_(depth) {}

    // Samples are joined by OR, so each must fit the depth. At a depth of 2 the samples 3, 0 and 1
    // land in bits 7-6, 5-4 and 3-2 of one byte, 0xC4. Depths of 1, 2, 4 and 8 divide a byte, so
    // no sample straddles two. What is left of a row's last byte stays zero, and the next row
    // needs a new writer.
    void put(quint32 sample)
    {
        if (depth_ == 16) {
            bytes_ += char(sample >> 8);
            bytes_ += char(sample);
            return;
        }
        if (used_ % 8 == 0)
            bytes_ += '\0';
        bytes_.back() = char(bytes_.back() | sample << (8 - depth_ - used_ % 8));
        used_ += depth_;
    }

    QByteArray bytes() const { return bytes_; }

private:
    int depth_;
    int used_ = 0;
    QByteArray bytes_;
};

/// The samples of one pixel of a quartered picture: the top left quarter is ink, the rest paper.
std::vector<quint32> pixelSamples(const PngKind& kind, bool isInk)
{
    // The largest sample of the depth, from which the colours are scaled. At 8 bits it is 255,
    // which makes the ink 191, 31, 31 and the paper 255, 255, 223. In the palette kind the samples
    // are indexes instead, 0 for ink and 1 for paper, matching the order of the entries in
    // `quarteredPng`.
    const quint32 top = (1u << kind.bitDepth) - 1;
    switch (kind.colourType) {
    case 0:
        return {isInk ? 0 : top};
    case 2:
        return isInk ? std::vector{top * 3 / 4, top / 8, top / 8} : std::vector{top, top, top * 7 / 8};
    case 3:
        return {isInk ? 0u : 1u};
    case 4:
        return {isInk ? 0 : top, isInk ? top : top / 2};
    default:
        return isInk ? std::vector{top * 3 / 4, top / 8, top / 8, top} : std::vector{top, top, top * 7 / 8, top / 2};
    }
}

/// The rows of one pass: those that cross the ink, then those below it.
Rows passRows(QSize size, const PngKind& kind, const PngFile::Pass& pass)
{
    // Rounded up, to count the first column as well: from left 4 in steps of 8, a width of 20
    // holds columns 4 and 12, (20 - 4 + 7) / 8 = 2, and a width of 3 holds none.
    const qint64 across = (size.width() - pass.left + pass.across - 1) / pass.across;
    const qint64 down = (size.height() - pass.top + pass.down - 1) / pass.down;
    const qint64 inkDown = (size.height() / 2 - pass.top + pass.down - 1) / pass.down;
    // A pass that meets no pixel takes no bytes at all, not even those that name the filters of
    // its rows.
    if (across <= 0 || down <= 0)
        return {};
    const auto row = [&](bool crossesInk) {
        SampleWriter samples(kind.bitDepth);
        for (qint64 x = pass.left; x < size.width(); x += pass.across) {
            for (const quint32 sample : pixelSamples(kind, crossesInk && x < size.width() / 2))
                samples.put(sample);
        }
        // The zero in front names the row's filter, none.
        return '\0' + samples.bytes();
    };
    // Only two different rows exist in a pass, so each is built once and repeated. The two counts
    // add up to `down`.
    return {{row(true), std::max<qint64>(inkDown, 0)}, {row(false), down - std::max<qint64>(inkDown, 0)}};
}

double megabytesOf(const QByteArray& status, const char* field)
{
    // The field is given with its colon. A line of "VmHWM:   204800 kB" leaves "204800 kB" after
    // trimming, and its first word divided by 1024 gives 200.
    const qsizetype start = status.indexOf(field) + qstrlen(field);
    return status.mid(start, status.indexOf('\n', start) - start).trimmed().split(' ').value(0).toDouble() / 1024;
}

QByteArray memoryStatus()
{
    QFile status("/proc/self/status");
    return status.open(QFile::ReadOnly) ? status.readAll() : QByteArray();
}

/// Encodes on libjpeg itself what Qt's writer cannot make: `setUp` changes the defaults, `fill` gives each row.
QByteArray libjpegFile(QSize size, int components, J_COLOR_SPACE space,
                       const std::function<void(jpeg_compress_struct&)>& setUp,
                       const std::function<void(int y, JSAMPLE* row)>& fill)
{
    jpeg_error_mgr errors{};
    // The error handler must be in place before the struct is created, as creating it can already
    // report an error. The standard handler ends the process on a failure, so no call below
    // returns one.
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_create_compress(&jpeg);
    jpeg_mem_dest(&jpeg, &bytes, &length);
    jpeg.image_width = size.width();
    jpeg.image_height = size.height();
    jpeg.input_components = components;
    jpeg.in_color_space = space;
    // The defaults follow from the colour space and the number of components, so those are set
    // before. `setUp` comes after, or its changes would be overwritten, and before the start,
    // which fixes them.
    jpeg_set_defaults(&jpeg);
    setUp(jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row(std::size_t(size.width()) * std::size_t(components));
    for (int y = 0; y < size.height(); ++y) {
        fill(y, row.data());
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&jpeg, &line, 1);
    }
    // Finishing flushes the last bytes and settles `bytes` and `length`, so the copy is made only
    // afterwards. The buffer was allocated by libjpeg but belongs to the caller: destroying the
    // struct does not free it.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(length));
    std::free(bytes);
    return file;
}

/// Codes for a JPEG scan, most significant bit first, with a 0 after each 0xFF as the scan's data has it.
class BitWriter {
public:
    // Writes the lowest `bits` bits of the value, the highest of them first; with 0 bits it writes
    // nothing. Putting 5 in 3 bits and finishing gives 10111111, 0xBF.
    void put(quint32 value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            pending_ = pending_ << 1 | (value >> i & 1);
            if (++count_ == 8)
                flush();
        }
    }

    /// The bits so far, the last byte filled with ones.
    QByteArray finish()
    {
        while (count_ != 0)
            put(1, 1);
        return bytes_;
    }

private:
    void flush()
    {
        bytes_ += char(pending_);
        if (pending_ == 0xFF)
            bytes_ += '\0';
        pending_ = 0;
        count_ = 0;
    }

    quint32 pending_ = 0;
    int count_ = 0;
    QByteArray bytes_;
};

/// Qt writes no CMYK, so libjpeg does, inverted as such files are: 255 is no ink.
QByteArray cmykJpeg(QSize size)
{
    return libjpegFile(
        size, 4, JCS_CMYK, [](jpeg_compress_struct&) {},
        [size](int y, JSAMPLE* row) {
            for (int x = 0; x < size.width(); ++x) {
                const bool isInk = y < size.height() / 2 && x < size.width() / 2;
                // Much magenta and yellow, no cyan and a little black make a red.
                const std::array<JSAMPLE, 4> ink{255, 40, 40, 200};
                const std::array<JSAMPLE, 4> paper{255, 255, 230, 250};
                std::ranges::copy(isInk ? ink : paper, row + std::ptrdiff_t(x) * 4);
            }
        });
}

} // namespace

QByteArray plainPng(QSize size, int bitsPerChannel, int textMegabytes)
{
    constexpr char TRUE_COLOUR = 2;
    // Then no compression, filtering or interlacing of any other kind than the first.
    const QByteArray header =
        bigEndian(size.width()) + bigEndian(size.height()) + char(bitsPerChannel) + TRUE_COLOUR + QByteArray(3, '\0');
    // Each row begins with its filter, none.
    const QByteArray row = '\0' + QByteArray(qsizetype(size.width()) * 3 * bitsPerChannel / 8, '\x80');

    QByteArray text;
    // libpng inflates no chunk beyond 8,000,000 bytes.
    constexpr int CHUNK_MEGABYTES = 7;
    // Seven times 1,048,576 bytes are 7,340,032, within that limit, where eight would be
    // 8,388,608. Only whole chunks are made: 20 megabytes asked for give two chunks, 14 megabytes.
    for (int i = 0; i < textMegabytes / CHUNK_MEGABYTES; ++i)
        text += pngChunk("zTXt", QByteArray("Comment\0\0", 9) + deflateRows(QByteArray(1 << 20, 'a'), CHUNK_MEGABYTES));
    return "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header) + text + pngChunk("IDAT", deflateRows(row, size.height())) +
           pngChunk("IEND", {});
}

QByteArray quarteredPng(QSize size, const PngKind& kind)
{
    const QByteArray header = bigEndian(size.width()) + bigEndian(size.height()) + char(kind.bitDepth) +
                              char(kind.colourType) + QByteArray(2, '\0') + char(kind.interlaced ? 1 : 0);
    QByteArray chunks = pngChunk("IHDR", header);
    // The palette has to come before the transparency that refers to it, and both before the
    // pixels.
    if (kind.colourType == 3)
        chunks += pngChunk("PLTE", QByteArray("\xC0\x20\x20\xF8\xF8\xE0", 6));
    if (kind.transparentColour) {
        // The opacity of each palette entry, or the paper's samples, which are then transparent.
        QByteArray transparency = kind.colourType == 3 ? QByteArray("\xFF\x80", 2) : QByteArray();
        // Each sample takes two bytes here whatever the depth: paper of 255, 255, 223 is written
        // as 00FF 00FF 00DF. PNG allows this chunk only for kinds without an alpha channel of
        // their own.
        for (const quint32 sample : kind.colourType == 3 ? std::vector<quint32>() : pixelSamples(kind, false))
            transparency += char(sample >> 8) + QByteArray(1, char(sample));
        chunks += pngChunk("tRNS", transparency);
    }
    // The rows of all passes go into one zlib stream, in the order of the passes.
    Rows rows;
    for (const PngFile::Pass& pass : PngFile::passes(kind.interlaced))
        std::ranges::move(passRows(size, kind, pass), std::back_inserter(rows));
    return "\x89PNG\r\n\x1A\n" + chunks + pngChunk("IDAT", deflateRows(rows)) + pngChunk("IEND", {});
}

QByteArray quarteredGif(QSize size)
{
    const auto little = [](int value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian<quint16>(value, bytes.data());
        return bytes;
    };
    // LZW codes of growing width, least significant bit first.
    constexpr int MIN_CODE_BITS = 2;
    // Codes 0 to 3 are the pixels, 4 clears the table and 5 ends the data, so the first free code
    // is 6 and the first width 3 bits.
    constexpr int CLEAR = 1 << MIN_CODE_BITS;
    constexpr int MAX_CODES = 4096;
    QByteArray packed;
    quint32 pending = 0;
    int pendingBits = 0;
    int width = MIN_CODE_BITS + 1;
    const auto emit = [&](int code) {
        pending |= quint32(code) << pendingBits;
        for (pendingBits += width; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            packed += char(pending);
    };
    // For each known string and the pixel after it, the code of the longer string, or -1 if it has
    // none yet. The string being matched is held as its code in `prefix`.
    std::vector<qint16> next(MAX_CODES * CLEAR, -1);
    int free = CLEAR + 2;
    emit(CLEAR);
    int prefix = -1;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int pixel = y < size.height() / 2 && x < size.width() / 2 ? 0 : 1;
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            // While the longer string is known, nothing is written and the match goes on; the code
            // is written when a pixel breaks it.
            qint16& known = next[prefix * CLEAR + pixel];
            if (known >= 0) {
                prefix = known;
                continue;
            }
            emit(prefix);
            known = qint16(free++);
            // Codes 6 and 7 fit three bits. Once 8 is given out, `free` is 9 and the next code
            // goes out in four. A reader fills its table one code later than this writer, so
            // testing for more than 8, not for 8, makes both widen at the same code.
            width += free > 1 << width && width < 12 ? 1 : 0;
            // Code 4095 was the last that twelve bits can hold. The clear code goes out at the old
            // width, and only then do the table and the width start again; the pixel at hand
            // begins the next string.
            if (free == MAX_CODES) {
                emit(CLEAR);
                std::ranges::fill(next, -1);
                free = CLEAR + 2;
                width = MIN_CODE_BITS + 1;
            }
            prefix = pixel;
        }
    }
    // The last string is still unwritten when the pixels run out. The picture must have at least
    // one pixel, or there is no string.
    emit(prefix);
    emit(CLEAR + 1);
    if (pendingBits > 0)
        packed += char(pending);

    const QByteArray blocks = gifBlocks(packed);
    // Two-bit pixels call for four entries of three bytes; only the first two are drawn.
    const QByteArray inkAndPaper("\xC0\x20\x20\xF8\xF8\xE0\0\0\0\0\0\0", 12);
    return "GIF89a" + little(size.width()) + little(size.height()) + QByteArray("\x81\0\0", 3) + inkAndPaper + '\x2C' +
           little(0) + little(0) + little(size.width()) + little(size.height()) + '\0' + char(MIN_CODE_BITS) + blocks +
           '\0' + ';';
}

QByteArray quarteredJpeg(QSize size, JpegKind kind)
{
    if (kind == JpegKind::Cmyk)
        return cmykJpeg(size);
    if (kind == JpegKind::SampledDown || kind == JpegKind::SampledAcross) {
        // With 4 in one direction for the first component and 1 everywhere else, one sample of
        // each colour component covers four pixels in that direction and one in the other.
        const auto setUp = [kind](jpeg_compress_struct& jpeg) {
            for (int c = 0; c < 3; ++c)
                jpeg.comp_info[c].h_samp_factor = jpeg.comp_info[c].v_samp_factor = 1;
            (kind == JpegKind::SampledDown ? jpeg.comp_info[0].v_samp_factor : jpeg.comp_info[0].h_samp_factor) = 4;
        };
        return libjpegFile(size, 3, JCS_RGB, setUp, [size](int y, JSAMPLE* row) {
            for (int x = 0; x < size.width(); ++x) {
                const bool isInk = y < size.height() / 2 && x < size.width() / 2;
                const std::array<JSAMPLE, 3> ink{0xC0, 0x20, 0x20};
                const std::array<JSAMPLE, 3> paper{0xF8, 0xF8, 0xE0};
                std::ranges::copy(isInk ? ink : paper, row + std::ptrdiff_t(x) * 3);
            }
        });
    }
    // The painter turns both colours into greys where the image holds only those.
    QImage picture(size, kind == JpegKind::Grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    picture.fill(QColor(0xF8, 0xF8, 0xE0));
    QPainter(&picture).fillRect(QRect({}, size / 2), QColor(0xC0, 0x20, 0x20));
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QImageWriter writer(&file, "jpeg");
    writer.setProgressiveScanWrite(kind == JpegKind::Progressive);
    writer.write(picture);
    return file.data();
}

QByteArray plainJpeg(QSize size, bool progressive)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QImageWriter writer(&file, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return file.data();
}

QByteArray jpegOfScans(QSize size, int scans)
{
    // The colours' first values in one scan, then every other value in one of its own: up to 190 scans.
    std::vector<jpeg_scan_info> script(1, {.comps_in_scan = 3, .component_index = {0, 1, 2}});
    // With 65 scans, the first is followed by all 63 of component 0 and one of component 1. Fewer
    // than one cannot be had, as the script begins with the first.
    for (int component = 0; component < 3 && std::ssize(script) < scans; ++component) {
        for (int value = 1; value < 64 && std::ssize(script) < scans; ++value)
            script.push_back({.comps_in_scan = 1, .component_index = {component}, .Ss = value, .Se = value});
    }
    return libjpegFile(
        size, 3, JCS_RGB,
        [&](jpeg_compress_struct& jpeg) {
            // libjpeg keeps this pointer and makes no copy, so the script must outlive the whole
            // encoding.
            jpeg.scan_info = script.data();
            jpeg.num_scans = int(script.size());
        },
        [size](int y, JSAMPLE* row) {
            // `x` counts samples and not pixels, three to each pixel.
            for (int x = 0; x < 3 * size.width(); ++x)
                row[x] = JSAMPLE((x * 7 + y * 3) & 0xFF);
        });
}

// Writes a progressive JPEG by hand in which every value is zero, so that each scan costs a few
// bytes and yet covers all blocks. The header carries the tables and the frame; then come the scan
// of the first values and as many empty scans as are asked for.
QByteArray jpegOfEmptyScans(QSize size, int scans)
{
    // Of a value's bits, libjpeg leaves at most ten for later scans.
    constexpr int LATER_BITS = 10;
    constexpr int MOST_RUN = 32767;
    // Part blocks count as whole ones: 20 by 10 pixels make 3 times 2, 6 blocks.
    const int blocks = ((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    const auto segment = [](int marker, const QByteArray& body) {
        QByteArray bytes = QByteArray("\xFF") + char(marker) + QByteArray(2, '\0') + body;
        // The length counts its own two bytes and the body, but not the marker.
        qToBigEndian<quint16>(quint16(body.size() + 2), bytes.data() + 2);
        return bytes;
    };
    const auto big = [](int value) { return QByteArray(1, char(value >> 8)) + char(value); };
    // The only code of the first values is 0, one bit long, for a difference of nothing; each code of the others is
    // four bits long and stands for a run of empty blocks of 2^n and n bits more.
    QByteArray header = "\xFF\xD8" + segment(0xDB, '\0' + QByteArray(64, '\1')) +
                        segment(0xC4, '\0' + QByteArray("\1", 1) + QByteArray(15, '\0') + '\0');
    QByteArray runs;
    // The fifteen codes are all four bits long and are dealt out in order, so the code for `n` is
    // the number `n` itself, which is how the runs are written below.
    for (int n = 0; n < 15; ++n)
        runs += char(n << 4);
    header += segment(0xC4, '\x10' + QByteArray(3, '\0') + char(15) + QByteArray(12, '\0') + runs);
    header +=
        segment(0xC2, '\x08' + big(size.height()) + big(size.width()) + QByteArray::fromHex("03011100021100031100"));

    BitWriter firsts;
    // One bit for each block of each of the three components: 6 blocks give 18 bits, filled up to
    // 3 bytes.
    for (int i = 0; i < 3 * blocks; ++i)
        firsts.put(0, 1);
    QByteArray file = header + segment(0xDA, QByteArray::fromHex("03010002000300000000")) + firsts.finish();
    BitWriter empty;
    for (int left = blocks; left > 0;) {
        const int run = std::min(left, MOST_RUN);
        // The largest power of two within the run, and then what exceeds it in `n` bits. For 6
        // blocks `n` is 2, so 0010 and 10 are written, and filled up to 0x2B. The longest run,
        // 32767, has an `n` of 14, the last that the table has a code for.
        const int n = std::bit_width(unsigned(run)) - 1;
        empty.put(n, 4);
        empty.put(run - (1 << n), n);
        left -= run;
    }
    const QByteArray emptyScan = empty.finish();
    // `made` starts at 1 for the scan of the first values. Each value of each component then gets
    // up to 11 scans, so at most 1 + 3 * 63 * 11 = 2080 come about, however many are asked for.
    for (int component = 1, made = 1; component <= 3; ++component) {
        for (int value = 1; value < 64; ++value) {
            for (int bit = LATER_BITS; bit >= 0 && made < scans; --bit, ++made) {
                // The first scan of a value names 0 as the bit before, and each later one the bit
                // just sent: 0 and 10, then 10 and 9, down to 1 and 0. As no value ever becomes
                // other than zero, the later scans have no corrections to carry, and the same body
                // serves them all.
                const int high = bit == LATER_BITS ? 0 : bit + 1;
                file += segment(0xDA, QByteArray("\1", 1) + char(component) + '\0' + char(value) + char(value) +
                                          char(high << 4 | bit)) +
                        emptyScan;
            }
        }
    }
    return file + "\xFF\xD9";
}

QByteArray jpegClaiming(QSize size, bool progressive)
{
    QByteArray file = plainJpeg({64, 64}, progressive);
    const qsizetype frame = file.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    // Past the marker, the length and the precision, 2 + 2 + 1 bytes, the height comes first and
    // the width after it. The scan data remains that of 64 by 64 pixels. Each side must fit 16
    // bits.
    qToBigEndian<quint16>(size.height(), file.data() + frame + 5);
    qToBigEndian<quint16>(size.width(), file.data() + frame + 7);
    return file;
}

QByteArray jpegWithSegments(int marker, int count, int bytes, bool progressive)
{
    // `bytes` can be at most 65533, as the 16-bit length counts itself too.
    QByteArray segment = QByteArray("\xFF") + char(marker) + QByteArray(2, '\0') + QByteArray(bytes, 'x');
    qToBigEndian<quint16>(bytes + 2, segment.data() + 2);
    const QByteArray file = plainJpeg({64, 64}, progressive);
    const QByteArray scan("\xFF\xDA", 2);
    // In a progressive file the segments go before the second scan, so a reader meets them between
    // scans; otherwise they go right after the opening marker.
    return QByteArray(file).insert(progressive ? file.indexOf(scan, file.indexOf(scan) + 2) : 2,
                                   segment.repeated(count));
}

QByteArray pngWithChunks(QSize size, const QByteArray& type, int count, const QByteArray& content, int bytes)
{
    // Only whole copies of the content are taken, and it must not be empty: 4 bytes repeated for
    // 10 give 8.
    const QByteArray chunk = pngChunk(type, content.repeated(bytes / content.size()));
    // The signature takes 8 bytes and the header chunk 25: length, type, 13 bytes of data and
    // checksum.
    const qsizetype afterHeader = 33;
    return plainPng(size).insert(afterHeader, chunk.repeated(count));
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray named = type + data;
    const auto* bytes = reinterpret_cast<const Bytef*>(named.constData());
    // The length counts the data alone, while the checksum covers the type as well.
    return bigEndian(data.size()) + named + bigEndian(crc32(0, bytes, named.size()));
}

// Hides a second frame header and scan header inside a segment that a correct reader skips whole.
// A walk that expects a length after the restart marker jumps right onto them instead; the real
// picture follows the segment.
QByteArray jpegBehindFakeFrame(const QByteArray& picture, bool withStrayBytes)
{
    // After the restart marker: the next marker itself, or two bytes that libjpeg passes over.
    const QByteArray start = QByteArray("\xFF\xD8\xFF\xD0", 4) + (withStrayBytes ? QByteArray("\x01\x00", 2) : "");
    // Where a walk lands that takes the two bytes after the marker for its length.
    const qsizetype landing = 4 + (withStrayBytes ? 0x100 : 0xFFE0);
    const QByteArray fake = QByteArray::fromHex("FFC20011080010001003012200021100031100"
                                                "FFDA000C03010002110311003F00");
    QByteArray segment = QByteArray("\xFF\xE0\xFF\xFF", 4) + QByteArray(0xFFFF - 2, '\0');
    // The landing place is counted from the start of the file, hence the subtraction. Without
    // stray bytes the 33 bytes go to 65504 and end exactly with the segment's 65537, so a longer
    // piece would not fit.
    segment.replace(landing - start.size(), fake.size(), fake);
    // The picture's own opening marker is dropped, as `start` has one already.
    return start + segment + picture.mid(2);
}

QByteArray jpegWithTables(int count, int bytes)
{
    // A table of the first values, of one code one bit long.
    const QByteArray table = QByteArray::fromHex("0001000000000000000000000000000000") + '\0';
    // Each table takes 18 bytes and defines the same one again: 1000 bytes asked for give 55
    // tables. They stand before the picture's own tables, which then replace them.
    const QByteArray tables = table.repeated(bytes / table.size());
    QByteArray segment = QByteArray("\xFF\xC4\0\0", 4) + tables;
    qToBigEndian<quint16>(quint16(tables.size() + 2), segment.data() + 2);
    return plainJpeg({64, 64}).insert(2, segment.repeated(count));
}

QByteArray pngWithChunksAfterPixels(const QByteArray& picture, const QByteArray& type, int count, int bytes)
{
    // An end chunk has no data, only a length, a type and a checksum of 4 bytes each. The picture
    // must end with it.
    constexpr qsizetype END_CHUNK = 12;
    return QByteArray(picture).insert(picture.size() - END_CHUNK,
                                      pngChunk(type, QByteArray(bytes, '\0')).repeated(count));
}

QByteArray gifOfLongCodes(QSize screen, QSize frame, int codeBytes)
{
    const auto little = [](int value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian<quint16>(value, bytes.data());
        return bytes;
    };
    // Codes of two-bit pixels: 4 clears, 5 ends, and each new code that follows the last adds one pixel to it.
    QByteArray packed;
    quint32 pending = 0;
    int pendingBits = 0;
    int width = 3;
    const auto emit = [&](int code) {
        pending |= quint32(code) << pendingBits;
        for (pendingBits += width; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            packed += char(pending);
    };
    emit(4);
    emit(0);
    // Each code is used in the very step that defines it, so 6 stands for 2 pixels, 7 for 3, and
    // 4000 for 3996.
    for (int next = 6; next < 4095; ++next) {
        emit(next);
        // After code 7 the next is 8, which needs a fourth bit; the width stops at 12.
        width += next + 1 == 1 << width && width < 12 ? 1 : 0;
    }
    // From here every 12 bits unpack into 3996 pixels. If the climb alone has filled `codeBytes`,
    // none are added.
    while (packed.size() < codeBytes)
        emit(4000);
    emit(5);
    if (pendingBits > 0)
        packed += char(pending);
    const QByteArray blocks = gifBlocks(packed);
    return "GIF89a" + little(screen.width()) + little(screen.height()) + QByteArray("\x81\0\0", 3) +
           QByteArray(12, '\x40') + '\x2C' + little(0) + little(0) + little(frame.width()) + little(frame.height()) +
           '\0' + '\x02' + blocks + '\0' + ';';
}

// No pixel is coded, so the file is 35 bytes long whatever sizes it names. The screen and the
// frame are set apart from each other, and each side must fit 16 bits.
QByteArray gifClaiming(QSize screen, QSize frame)
{
    const auto little = [](int value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian<quint16>(value, bytes.data());
        return bytes;
    };
    const QByteArray blackAndWhite("\0\0\0\xFF\xFF\xFF", 6);
    const QByteArray image = '\x2C' + little(0) + little(0) + little(frame.width()) + little(frame.height()) + '\0';
    // The smallest code size, then one sub-block holding a clear code and the end code.
    const QByteArray pixels("\x02\x02\x4C\x01\x00", 5);
    return "GIF89a" + little(screen.width()) + little(screen.height()) + QByteArray("\x80\0\0", 3) + blackAndWhite +
           image + pixels + ';';
}

double peakMegabytesDuring(const std::function<void()>& work)
{
    // Writing 5 starts the peak again from what is resident now.
    QFile peak("/proc/self/clear_refs");
    if (!peak.open(QFile::WriteOnly) || peak.write("5") != 1)
        throw std::runtime_error("The peak of memory cannot be reset");
    // The write is buffered, so it is the closing that brings it to the kernel; it has to happen
    // before the work starts.
    peak.close();
    work();
    return megabytesOf(memoryStatus(), "VmHWM:");
}

double peakGrowthMegabytes(const std::function<void()>& work)
{
    // Taken before the work, so that only what it adds counts: 100 resident before and a peak of
    // 180 give 80. Memory that was already resident and is used again does not show.
    const double before = megabytesOf(memoryStatus(), "VmRSS:");
    return peakMegabytesDuring(work) - before;
}
