#include "platform/imaging/JpegFile.h"

#include <QByteArrayView>

namespace {

const QByteArray START_OF_IMAGE = "\xFF\xD8";
const QByteArray EXIF_HEADER("Exif\0\0", 6);
constexpr quint32 EXIF_SEGMENT = 0xFFE1;
constexpr quint32 START_OF_SCAN = 0xFFDA;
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

} // namespace

JpegFile::Layout JpegFile::layout(const QByteArray& file)
{
    if (!file.startsWith(START_OF_IMAGE))
        return {};
    // Every start of frame but the three other markers among them: tables of codes and of arithmetic coding.
    const auto isFrame = [](quint32 marker, qsizetype) {
        return marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC;
    };
    const Numbers numbers{file};
    const qsizetype frame = findSegment(file, isFrame);
    return {frame < 0 ? QSize() : QSize(int(numbers.at(frame + 7, 2)), int(numbers.at(frame + 5, 2))),
            findSegment(file, START_OF_SCAN)};
}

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
