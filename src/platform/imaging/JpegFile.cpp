#include "platform/imaging/JpegFile.h"

#include <QByteArrayView>

#include <cstring>

namespace {

const QByteArray START_OF_IMAGE = "\xFF\xD8";
const QByteArray END_OF_IMAGE = "\xFF\xD9";
const QByteArray EXIF_HEADER("Exif\0\0", 6);
constexpr quint32 EXIF_SEGMENT = 0xFFE1;
constexpr quint32 START_OF_SCAN = 0xFFDA;
constexpr quint32 END_OF_IMAGE_MARKER = 0xFFD9;
constexpr quint32 ORIENTATION_TAG = 274;
constexpr qsizetype DIRECTORY_ENTRY_BYTES = 12;

/// Unsigned numbers at any offset; what lies outside the bytes reads as 0.
struct Numbers {
    QByteArrayView bytes;
    bool littleEndian = false;

    quint32 at(qsizetype offset, int width) const
    {
        if (offset + width > bytes.size())
            return 0;
        quint32 value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | static_cast<quint8>(bytes[offset + (littleEndian ? width - 1 - i : i)]);
        return value;
    }
};

/// The offset of the first segment whose marker matches, searching no further than the picture's data; -1 for none.
template <class Matches>
qsizetype findSegment(const QByteArray& file, Matches matches)
{
    const Numbers numbers{file};
    for (qsizetype offset = START_OF_IMAGE.size(); numbers.at(offset, 1) == 0xFF;) {
        const quint32 found = numbers.at(offset, 2);
        if (matches(found, offset))
            return offset;
        if (found == START_OF_SCAN)
            break;
        // Any number of 0xFF may pad the way to a marker.
        offset += found == 0xFFFF ? 1 : 2 + numbers.at(offset + 2, 2);
    }
    return -1;
}

qsizetype findSegment(const QByteArray& file, quint32 marker, const QByteArray& header = {})
{
    return findSegment(file, [&](quint32 found, qsizetype offset) {
        return found == marker && file.mid(offset + 4, header.size()) == header;
    });
}

/// The start of any frame: 0xFFC0 to 0xFFCF, less the tables and the reserved marker that share the range.
bool isStartOfFrame(quint32 marker)
{
    return (marker & 0xFFF0) == 0xFFC0 && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC;
}

/// Goes through the markers from the first scan on, past the coded data of each, until `visit(marker, offset, end)`
/// says no more.
template <class Visit>
void walkScans(const QByteArray& file, Visit visit)
{
    const Numbers numbers{file};
    const auto* const data = reinterpret_cast<const unsigned char*>(file.constData());
    const qsizetype size = file.size();
    qsizetype offset = file.startsWith(START_OF_IMAGE) ? findSegment(file, START_OF_SCAN) : -1;
    while (offset >= 0 && offset + 1 < size && data[offset] == 0xFF) {
        const quint32 marker = numbers.at(offset, 2);
        if (marker == 0xFFFF) {
            ++offset;
            continue;
        }
        if (marker == END_OF_IMAGE_MARKER)
            return;
        // Restart markers and the lone TEM stand without a length.
        const bool standsAlone = (marker >= 0xFFD0 && marker <= 0xFFD7) || marker == 0xFF01;
        const qsizetype start = offset;
        offset += standsAlone ? 2 : 2 + numbers.at(offset + 2, 2);
        if (!visit(marker, start, offset))
            return;
        if (marker != START_OF_SCAN)
            continue;
        // The coded data runs to the next marker: a 0xFF that is neither stuffed with a zero nor a restart.
        for (;;) {
            const void* found = offset < size ? std::memchr(data + offset, 0xFF, std::size_t(size - offset)) : nullptr;
            if (!found)
                return;
            offset = static_cast<const unsigned char*>(found) - data;
            const unsigned next = offset + 1 < size ? data[offset + 1] : 0;
            if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
                break;
            offset += next == 0xFF ? 1 : 2;
        }
    }
}

qsizetype frameOf(const QByteArray& file)
{
    return file.startsWith(START_OF_IMAGE)
               ? findSegment(file, [](quint32 found, qsizetype) { return isStartOfFrame(found); })
               : -1;
}

/// The frame's components, and how finely each is sampled across and down beside the finest of them.
struct Sampling {
    Sampling(const QByteArray& file, qsizetype frame)
        : numbers{file}, frame(frame), components(numbers.at(frame + 9, 1))
    {
        for (qint64 c = 0; c < components; ++c) {
            finestAcross = std::max(finestAcross, across(c));
            finestDown = std::max(finestDown, down(c));
        }
    }

    qint64 across(qint64 component) const { return numbers.at(frame + 11 + 3 * component, 1) >> 4; }
    qint64 down(qint64 component) const { return numbers.at(frame + 11 + 3 * component, 1) & 0xF; }

    Numbers numbers;
    qsizetype frame;
    qint64 components;
    qint64 finestAcross = 1;
    qint64 finestDown = 1;
};

/// APP1 to APP13, APP15 and comments; JFIF's APP0 and Adobe's APP14 say how the colours are coded.
bool isMetadata(quint32 marker)
{
    return (marker >= 0xFFE1 && marker <= 0xFFED) || marker == 0xFFEF || marker == 0xFFFE;
}

} // namespace

int JpegFile::orientation(const QByteArray& file)
{
    const qsizetype segment = file.startsWith(START_OF_IMAGE) ? findSegment(file, EXIF_SEGMENT, EXIF_HEADER) : -1;
    if (segment < 0)
        return 0;
    const QByteArray block = file.mid(segment + 4 + EXIF_HEADER.size(), Numbers{file}.at(segment + 2, 2));
    const Numbers tiff{block, block.startsWith("II")};

    qsizetype directory = tiff.at(4, 4);
    for (int visited = 0; visited < 2 && directory != 0; ++visited) {
        const qsizetype end = directory + 2 + tiff.at(directory, 2) * DIRECTORY_ENTRY_BYTES;
        for (qsizetype entry = directory + 2; entry < end; entry += DIRECTORY_ENTRY_BYTES) {
            if (tiff.at(entry, 2) == ORIENTATION_TAG)
                return static_cast<int>(tiff.at(entry + 8, 2));
        }
        directory = tiff.at(end, 4);
    }
    return 0;
}

std::optional<std::vector<KeptBytes::Range>> JpegFile::neededSegments(const QByteArray& file, bool toPixels)
{
    KeptRanges ranges;
    const Numbers numbers{file};
    // The same walk as every other look at the header, so that none of them takes more steps than this one allows.
    for (qsizetype offset = file.startsWith(START_OF_IMAGE) ? START_OF_IMAGE.size() : file.size();
         numbers.at(offset, 1) == 0xFF;) {
        if (!ranges.step())
            return std::nullopt;
        const quint32 found = numbers.at(offset, 2);
        if (found == START_OF_SCAN)
            break;
        const qsizetype end = offset + (found == 0xFFFF ? 1 : 2 + numbers.at(offset + 2, 2));
        if (isMetadata(found) && end <= file.size() && !ranges.leaveOut(offset, end))
            return std::nullopt;
        offset = end;
    }
    // Between the scans too libjpeg keeps every such segment, and Qt's reader goes through them all.
    bool isWithinBounds = true;
    if (!toPixels) {
        walkScans(file, [&](quint32 marker, qsizetype from, qsizetype to) {
            isWithinBounds = !isMetadata(marker) || to > file.size() || ranges.leaveOut(from, to);
            return isWithinBounds;
        });
    }
    if (!isWithinBounds)
        return std::nullopt;
    return ranges.kept(file.size());
}

bool JpegFile::isTruncated(const QByteArray& file)
{
    const qsizetype scan = file.startsWith(START_OF_IMAGE) ? findSegment(file, START_OF_SCAN) : -1;
    return scan >= 0 && file.lastIndexOf(END_OF_IMAGE) < scan;
}

qint64 JpegFile::rowBytes(const QByteArray& file, int width, int blockRows)
{
    const qsizetype frame = frameOf(file);
    if (frame < 0)
        return 0;
    const Sampling sampling(file, frame);
    // Half as many again for the rows above and below that smooth enlarging reads.
    qint64 bytes = 0;
    for (qint64 c = 0; c < sampling.components; ++c) {
        const qint64 across = (width * sampling.across(c) + sampling.finestAcross - 1) / sampling.finestAcross;
        bytes += across * sampling.down(c) * blockRows * 3 / 2 + width * sampling.finestDown;
    }
    return bytes;
}

std::optional<qint64> JpegFile::coefficientBytes(const QByteArray& file)
{
    const qsizetype frame = frameOf(file);
    if (frame < 0)
        return std::nullopt;
    // Only a sequential frame whose first scan holds every component is decoded as it is read.
    const Numbers numbers{file};
    const quint32 marker = numbers.at(frame, 2);
    const qint64 components = numbers.at(frame + 9, 1);
    const qsizetype scan = findSegment(file, START_OF_SCAN);
    const bool isSequential = marker == 0xFFC0 || marker == 0xFFC1 || marker == 0xFFC9;
    if (isSequential && scan >= 0 && numbers.at(scan + 4, 1) >= components)
        return 0;

    // Components sampled more coarsely than the finest have fewer blocks, of 64 values each.
    const qint64 height = numbers.at(frame + 5, 2);
    const qint64 width = numbers.at(frame + 7, 2);
    const Sampling sampling(file, frame);
    constexpr qint64 BLOCK = 8;
    const auto blocks = [](qint64 length, qint64 share, qint64 finest) {
        return (length * share + finest * BLOCK - 1) / (finest * BLOCK);
    };
    qint64 values = 0;
    for (qint64 c = 0; c < components; ++c) {
        values += blocks(width, sampling.across(c), sampling.finestAcross) *
                  blocks(height, sampling.down(c), sampling.finestDown);
    }
    return values * BLOCK * BLOCK * qint64(sizeof(qint16));
}

int JpegFile::scanCount(const QByteArray& file, int most)
{
    int scans = 0;
    walkScans(file, [&](quint32 marker, qsizetype, qsizetype) {
        scans += marker == START_OF_SCAN ? 1 : 0;
        return scans <= most;
    });
    return scans;
}
