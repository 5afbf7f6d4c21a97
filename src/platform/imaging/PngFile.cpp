#include "platform/imaging/PngFile.h"

#include <QtEndian>

namespace {

const QByteArray SIGNATURE = "\x89PNG\r\n\x1A\n";
/// Length, type and checksum.
constexpr qsizetype CHUNK_FRAME_BYTES = 12;
/// Where the header's interlace method lies: after the signature, its chunk's length and type, and 12 bytes of it.
constexpr qsizetype INTERLACE_OFFSET = 28;

bool isText(QByteArrayView type)
{
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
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

QByteArray PngFile::withoutText(const QByteArray& file)
{
    if (!isPng(file))
        return file;
    QByteArray kept;
    qsizetype copied = 0;
    for (qsizetype offset = SIGNATURE.size(); offset + CHUNK_FRAME_BYTES <= file.size();) {
        const quint32 length = qFromBigEndian<quint32>(file.constData() + offset);
        if (length > file.size() - offset - CHUNK_FRAME_BYTES)
            break;
        const qsizetype end = offset + CHUNK_FRAME_BYTES + length;
        if (isText(QByteArrayView(file).sliced(offset + 4, 4))) {
            kept += QByteArrayView(file).sliced(copied, offset - copied);
            copied = end;
        }
        offset = end;
    }
    return copied == 0 ? file : kept.append(QByteArrayView(file).sliced(copied));
}

std::span<const PngFile::Pass> PngFile::passes(bool isInterlaced)
{
    static constexpr Pass ADAM7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr Pass WHOLE{0, 0, 1, 1};
    return isInterlaced ? std::span<const Pass>(ADAM7) : std::span<const Pass>(&WHOLE, 1);
}
