#include "platform/imaging/PngFile.h"

#include <QtEndian>

namespace {

const QByteArray SIGNATURE = "\x89PNG\r\n\x1A\n";
/// Length, type and checksum.
constexpr qsizetype CHUNK_FRAME_BYTES = 12;
/// Where the header's interlace method lies: after the signature, its chunk's length and type, and 12 bytes of it.
constexpr qsizetype INTERLACE_OFFSET = 28;

/// Critical chunks start with a capital letter; of the others, these few change how the pixels read.
bool isNeeded(QByteArrayView type)
{
    return (type[0] >= 'A' && type[0] <= 'Z') || type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB";
}

} // namespace

bool PngFile::isPng(const QByteArray& file)
{
    return file.startsWith(SIGNATURE);
}

bool PngFile::isInterlaced(const QByteArray& file)
{
    return isPng(file) && file.size() > INTERLACE_OFFSET && file[INTERLACE_OFFSET] != 0;
}

std::optional<std::vector<KeptBytes::Range>> PngFile::neededChunks(const QByteArray& file, bool toPixels)
{
    KeptRanges ranges;
    bool isPastPixels = false;
    for (qsizetype offset = isPng(file) ? SIGNATURE.size() : file.size(); offset + CHUNK_FRAME_BYTES <= file.size();) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + offset);
        if (length > file.size() - offset - CHUNK_FRAME_BYTES)
            break;
        const QByteArrayView type = QByteArrayView(file).sliced(offset + 4, 4);
        isPastPixels = isPastPixels || type == "IDAT";
        if (isPastPixels && toPixels)
            break;
        // Before the pixels every chunk is a step of a header read; after, only those left out make the view longer.
        if (!isPastPixels && !ranges.step())
            return std::nullopt;
        const qsizetype end = offset + CHUNK_FRAME_BYTES + length;
        if (!isNeeded(type) && !ranges.leaveOut(offset, end))
            return std::nullopt;
        offset = end;
    }
    return ranges.kept(file.size());
}

std::span<const PngFile::Pass> PngFile::passes(bool isInterlaced)
{
    static constexpr Pass ADAM7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr Pass WHOLE{0, 0, 1, 1};
    return isInterlaced ? std::span<const Pass>(ADAM7) : std::span<const Pass>(&WHOLE, 1);
}
