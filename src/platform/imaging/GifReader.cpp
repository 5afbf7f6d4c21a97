// Reads the first picture of a GIF, the only one a photo needs, on a decoder of our own: its walk to the frame and its
// codes are the one reading there is of the file.

#include "platform/imaging/Cancellation.h"
#include "platform/imaging/PictureReader.h"
#include "platform/imaging/Shrinking.h"

#include <array>

namespace {

constexpr qsizetype SCREEN_DESCRIPTOR_END = 13;
constexpr qsizetype IMAGE_DESCRIPTOR_BYTES = 10;
constexpr int EXTENSION = 0x21;
constexpr int IMAGE = 0x2C;
constexpr int GRAPHIC_CONTROL = 0xF9;
constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_BITS = 12;
/// A GIF's last code may run on past its frame's end.
constexpr qint64 MOST_PIXELS_PAST_FRAME = 4096;
/// The rows of an interlaced frame: every eighth from the first, every eighth from the fifth, and so on.
constexpr std::array<std::pair<int, int>, 4> INTERLACED_PASSES{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};

qsizetype colourTableBytes(int flags)
{
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

class GifReader final : public PictureReader {
public:
    explicit GifReader(const QByteArray& file) : file_(file) {}

    bool readHeader() override
    {
        if (!file_.startsWith("GIF87a") && !file_.startsWith("GIF89a"))
            return false;
        screen_ = QSize(littleAt(6), littleAt(8));
        const int screenFlags = byteAt(10);
        qsizetype offset = SCREEN_DESCRIPTOR_END + colourTableBytes(screenFlags);
        setColours(SCREEN_DESCRIPTOR_END, screenFlags);
        for (int pieces = 0; offset < MOST_HEADER_BYTES; ++pieces) {
            if (pieces > MOST_PIECES * 10)
                return false;
            const int kind = byteAt(offset);
            if (kind == IMAGE)
                return readFrame(offset);
            if (kind != EXTENSION)
                return false;
            // The label, then sub-blocks, each after its length, up to an empty one.
            if (byteAt(offset + 1) == GRAPHIC_CONTROL && byteAt(offset + 2) >= 4)
                transparent_ = byteAt(offset + 3) & 1 ? byteAt(offset + 6) : -1;
            offset += 2;
            for (; byteAt(offset) > 0 && pieces <= MOST_PIECES * 10; ++pieces)
                offset += 1 + byteAt(offset);
            if (byteAt(offset) < 0)
                return false;
            ++offset;
        }
        return false;
    }

    QSize size() const override { return screen_; }

    qint64 peakBytes(QSize decoded) const override
    {
        return Shrinking::bytesOf(QImage::Format_ARGB32, screen_) +
               Shrinking::bytes(QImage::Format_ARGB32, screen_, decoded);
    }

    QImage decode(QSize decoded) override
    {
        QImage picture(screen_, QImage::Format_ARGB32);
        if (picture.isNull())
            return {};
        picture.fill(Qt::transparent);
        return paint(picture) ? Shrinking::shrunk(std::move(picture), decoded) : QImage();
    }

private:
    int byteAt(qsizetype offset) const { return offset < file_.size() ? static_cast<quint8>(file_[offset]) : -1; }
    int littleAt(qsizetype offset) const { return std::max(byteAt(offset), 0) | std::max(byteAt(offset + 1), 0) << 8; }

    void setColours(qsizetype table, int flags)
    {
        const qsizetype count = colourTableBytes(flags) / 3;
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype at = table + 3 * i;
            colours_[std::size_t(i)] =
                qRgb(std::max(byteAt(at), 0), std::max(byteAt(at + 1), 0), std::max(byteAt(at + 2), 0));
        }
    }

    bool readFrame(qsizetype offset)
    {
        frame_ = QRect(littleAt(offset + 1), littleAt(offset + 3), littleAt(offset + 5), littleAt(offset + 7));
        const int flags = byteAt(offset + 9);
        isInterlaced_ = flags & 0x40;
        setColours(offset + IMAGE_DESCRIPTOR_BYTES, flags);
        pixels_ = offset + IMAGE_DESCRIPTOR_BYTES + colourTableBytes(flags);
        return byteAt(pixels_) >= 1 && byteAt(pixels_) < MAX_CODE_BITS && !frame_.isEmpty() && !screen_.isEmpty();
    }

    int rowOf(qint64 coded) const
    {
        if (!isInterlaced_)
            return int(coded);
        const qint64 height = frame_.height();
        for (const auto& [first, step] : INTERLACED_PASSES) {
            const qint64 rows = (height - first + step - 1) / step;
            if (coded < rows)
                return int(first + coded * step);
            coded -= rows;
        }
        return int(height);
    }

    /// The frame's codes, each a string of pixels that it makes out of an earlier one and one more, painted where they
    /// fall on the screen. False for a frame that breaks off, or whose codes make far more pixels than it holds.
    bool paint(QImage& picture)
    {
        const int minimum = byteAt(pixels_);
        const int clear = 1 << minimum;
        for (int code = 0; code < clear; ++code) {
            prefix_[std::size_t(code)] = -1;
            suffix_[std::size_t(code)] = quint8(code);
            first_[std::size_t(code)] = quint8(code);
            length_[std::size_t(code)] = 1;
        }
        const qint64 framePixels = qint64(frame_.width()) * frame_.height();
        const qint64 most = std::min(framePixels, Shrinking::pixelsOf(screen_)) + MOST_PIXELS_PAST_FRAME;
        int width = minimum + 1;
        int next = clear + 2;
        int previous = -1;
        qint64 painted = 0;
        quint32 bits = 0;
        int held = 0;
        for (qsizetype block = pixels_ + 1;; block += 1 + byteAt(block)) {
            const int blockBytes = byteAt(block);
            // A file that ends before its frame's last block is cut short.
            if (blockBytes < 0 || block + 1 + blockBytes > file_.size())
                return false;
            if (blockBytes == 0 || Cancellation::isRequested())
                return !Cancellation::isRequested();
            for (qsizetype at = block + 1; at < block + 1 + blockBytes; ++at) {
                bits |= quint32(static_cast<quint8>(file_[at])) << held;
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
                        return true;
                    if (previous >= 0 && next < MAX_CODES) {
                        const int last = isKnown ? code : previous;
                        prefix_[std::size_t(next)] = qint16(previous);
                        suffix_[std::size_t(next)] = first_[std::size_t(last)];
                        first_[std::size_t(next)] = first_[std::size_t(previous)];
                        length_[std::size_t(next)] = length_[std::size_t(previous)] + 1;
                        width += ++next == 1 << width && width < MAX_CODE_BITS ? 1 : 0;
                    }
                    place(picture, code, painted, framePixels);
                    painted += length_[std::size_t(code)];
                    if (painted > most)
                        return false;
                    previous = code;
                }
            }
        }
    }

    /// The string of `code`, from `at` on in the frame, where it falls on the screen; off it, it costs nothing.
    void place(QImage& picture, int code, qint64 at, qint64 framePixels)
    {
        qint64 left = std::min<qint64>(length_[std::size_t(code)], framePixels - at);
        const qint64 across = frame_.width();
        const int visibleAcross = screen_.width() - frame_.x();
        bool isSpelt = false;
        for (qint64 from = at; left > 0;) {
            const qint64 coded = from / across;
            const int x = int(from % across);
            const qint64 count = std::min(left, across - x);
            const int y = frame_.y() + rowOf(coded);
            if (!isInterlaced_ && y >= screen_.height())
                return;
            if (y < screen_.height() && x < visibleAcross) {
                if (!isSpelt)
                    spell(code);
                isSpelt = true;
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y)) + frame_.x();
                const quint8* string = spelt_.data() + (from - at);
                for (int i = 0; i < int(std::min<qint64>(count, visibleAcross - x)); ++i) {
                    if (string[i] != transparent_)
                        line[x + i] = colours_[string[i]];
                }
            }
            from += count;
            left -= count;
        }
    }

    void spell(int code)
    {
        for (int i = length_[std::size_t(code)] - 1; i >= 0 && code >= 0; --i, code = prefix_[std::size_t(code)])
            spelt_[std::size_t(i)] = suffix_[std::size_t(code)];
    }

    const QByteArray& file_;
    QSize screen_;
    QRect frame_;
    bool isInterlaced_ = false;
    qsizetype pixels_ = 0;
    int transparent_ = -1;
    std::array<QRgb, 256> colours_{};
    std::array<qint16, MAX_CODES> prefix_{};
    std::array<quint8, MAX_CODES> suffix_{};
    std::array<quint8, MAX_CODES> first_{};
    std::array<int, MAX_CODES> length_{};
    std::array<quint8, MAX_CODES> spelt_{};
};

} // namespace

std::unique_ptr<PictureReader> makeGifReader(const QByteArray& file)
{
    return std::make_unique<GifReader>(file);
}
