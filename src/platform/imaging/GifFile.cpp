/*
 * Walks a GIF's blocks to its first frame, then runs through that frame's LZW codes, tracking only
 * how long a string each code stands for. `header` yields the offset at which `codedPixels`
 * starts. Reads past the end give -1 or 0 instead of failing, and the loops take that as the end
 * of the data.
 */
#include "platform/imaging/GifFile.h"

#include <array>

namespace {

constexpr qsizetype SCREEN_DESCRIPTOR_END = 13;
constexpr char EXTENSION = 0x21;
constexpr char IMAGE = 0x2C;
/// Many more than the extensions that any encoder writes before a frame take, few enough to walk in microseconds.
constexpr int MOST_BLOCKS = 10'000;
constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_BITS = 12;

int byteAt(const QByteArray& file, qsizetype offset)
{
    return offset < file.size() ? static_cast<quint8>(file[offset]) : -1;
}

// Low byte first, with missing bytes as 0: 0x2C, 0x01 gives 300.
int littleAt(const QByteArray& file, qsizetype offset)
{
    return std::max(byteAt(file, offset), 0) | std::max(byteAt(file, offset + 1), 0) << 8;
}

// The top bit says that a table follows, and the low three bits give its size: 7 means 256
// colours, or 768 bytes. A missing flags byte arrives as -1 and counts as 768 too, which takes the
// offset past the file's end.
qsizetype colourTableBytes(int flags)
{
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

} // namespace

std::optional<GifFile::Header> GifFile::header(const QByteArray& file)
{
    if (!file.startsWith("GIF87a") && !file.startsWith("GIF89a"))
        return std::nullopt;
    const QSize screen(littleAt(file, 6), littleAt(file, 8));
    qsizetype offset = SCREEN_DESCRIPTOR_END + colourTableBytes(byteAt(file, 10));
    for (int blocks = 0; blocks < MOST_BLOCKS && offset < file.size(); ++blocks) {
        if (file[offset] == IMAGE) {
            const QRect frame(littleAt(file, offset + 1), littleAt(file, offset + 3), littleAt(file, offset + 5),
                              littleAt(file, offset + 7));
            // The descriptor takes 10 bytes: the marker, four two-byte numbers and the flags. A
            // colour table may follow.
            return Header{screen, frame, offset + 10 + colourTableBytes(byteAt(file, offset + 9))};
        }
        if (file[offset] != EXTENSION)
            return std::nullopt;
        // The label, then sub-blocks, each after its length, up to an empty one.
        offset += 2;
        // Shares its count with the outer loop, so that many tiny sub-blocks can't outlast the
        // limit either.
        for (; blocks < MOST_BLOCKS && byteAt(file, offset) > 0; ++blocks)
            offset += 1 + byteAt(file, offset);
        ++offset;
    }
    return std::nullopt;
}

qint64 GifFile::codedPixels(const QByteArray& file, const Header& header, qint64 most)
{
    const int minimum = byteAt(file, header.pixels);
    // Codes start one bit wider than this, so 12 would exceed the widest code. A missing byte, -1,
    // is turned away here as well.
    if (minimum < 1 || minimum >= MAX_CODE_BITS)
        return 0;
    const int clear = 1 << minimum;
    // How many pixels each code in the table stands for; those below the clear code, one.
    std::array<qint64, MAX_CODES> lengths{};
    lengths.fill(1);
    int width = minimum + 1;
    // The two codes from `clear` on are reserved for clear and end. With a minimum of 2 they are 4
    // and 5, and the first free one is 6.
    int next = clear + 2;
    int previous = -1;
    qint64 pixels = 0;
    quint32 bits = 0;
    int held = 0;
    for (qsizetype block = header.pixels + 1; byteAt(file, block) > 0; block += 1 + byteAt(file, block)) {
        const qsizetype end = std::min(file.size(), block + 1 + byteAt(file, block));
        for (qsizetype at = block + 1; at < end; ++at) {
            // Codes are packed from the low bits up and may straddle bytes and blocks. Fewer than
            // 12 bits are left over before a byte is added, so 32 are plenty.
            bits |= quint32(static_cast<quint8>(file[at])) << held;
            for (held += 8; held >= width;) {
                const int code = int(bits & ((1u << width) - 1));
                bits >>= width;
                held -= width;
                if (code == clear) {
                    width = minimum + 1;
                    next = clear + 2;
                    previous = -1;
                    continue;
                }
                // The end, or a code that no decoder can read, after which nothing more is painted.
                const bool isKnown = code < clear || (code > clear + 1 && code < next);
                if (code == clear + 1 || (!isKnown && (code != next || previous < 0)))
                    return pixels;
                // A code equal to `next` is not in the table yet: it means the previous string
                // plus one pixel, the same length that is stored for it below.
                pixels += isKnown ? lengths[std::size_t(code)] : lengths[std::size_t(previous)] + 1;
                if (pixels > most)
                    return pixels;
                // The first code after a clear has no predecessor and adds no entry; a full table
                // takes no more until the next clear.
                if (previous >= 0 && next < MAX_CODES) {
                    lengths[std::size_t(next)] = lengths[std::size_t(previous)] + 1;
                    // Codes widen as soon as the next free one no longer fits: when `next` reaches
                    // 8, three bits become four. At 12 bits the width stays.
                    width += ++next == 1 << width && width < MAX_CODE_BITS ? 1 : 0;
                }
                previous = code;
            }
        }
    }
    return pixels;
}
