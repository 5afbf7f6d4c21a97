#include "support/TestPhotos.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <zlib.h>

QByteArray taggedJpeg(const QImage& stored, int orientation, bool littleEndian)
{
    QByteArray tiff = littleEndian ? "II" : "MM";
    QDataStream out(&tiff, QIODevice::Append);
    out.setByteOrder(littleEndian ? QDataStream::LittleEndian : QDataStream::BigEndian);
    out << quint16(42) << quint32(8) << quint16(1) << quint16(274) << quint16(3) << quint32(1) << quint16(orientation)
        << quint16(0) << quint32(0);

    QBuffer jpeg;
    stored.save(&jpeg, "jpeg", 90);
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
    inverse.setData(taggedJpeg(picture, orientation == 6 ? 8 : orientation == 8 ? 6 : orientation, false));
    QImageReader::setAllocationLimit(0);
    QImageReader reader(&inverse);
    reader.setAutoTransform(true);
    return taggedJpeg(reader.read(), orientation, littleEndian);
}

bool isUpright(const QByteArray& jpeg, QSize size)
{
    const QImage picture = QImage::fromData(jpeg);
    const auto isRightAt = [&](int tenths) {
        return (picture.pixelColor(size.width() / 4, size.height() * tenths / 10).red() > 128) == (tenths < 5);
    };
    return picture.size() == size && std::ranges::all_of(std::array{0, 2, 4, 6, 9}, isRightAt);
}

namespace {

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray named = type + data;
    const auto* bytes = reinterpret_cast<const Bytef*>(named.constData());
    return bigEndian(data.size()) + named + bigEndian(crc32(0, bytes, named.size()));
}

/// Deflates `rows` copies of one row without ever holding more than a row.
QByteArray deflateRows(const QByteArray& row, qint64 rows)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    for (qint64 y = 0; y <= rows; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = y < rows ? row.size() : 0;
        const int flush = y < rows ? Z_NO_FLUSH : Z_FINISH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = buffer.size();
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

double megabytesOf(const QByteArray& status, const char* field)
{
    const qsizetype start = status.indexOf(field) + qstrlen(field);
    return status.mid(start, status.indexOf('\n', start) - start).trimmed().split(' ').value(0).toDouble() / 1024;
}

QByteArray memoryStatus()
{
    QFile status("/proc/self/status");
    return status.open(QFile::ReadOnly) ? status.readAll() : QByteArray();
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
    for (int i = 0; i < textMegabytes / CHUNK_MEGABYTES; ++i)
        text += pngChunk("zTXt", QByteArray("Comment\0\0", 9) + deflateRows(QByteArray(1 << 20, 'a'), CHUNK_MEGABYTES));
    return "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header) + text + pngChunk("IDAT", deflateRows(row, size.height())) +
           pngChunk("IEND", {});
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

QByteArray jpegClaiming(QSize size, bool progressive)
{
    QByteArray file = plainJpeg({64, 64}, progressive);
    const qsizetype frame = file.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    qToBigEndian<quint16>(size.height(), file.data() + frame + 5);
    qToBigEndian<quint16>(size.width(), file.data() + frame + 7);
    return file;
}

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
    peak.close();
    work();
    return megabytesOf(memoryStatus(), "VmHWM:");
}

double peakGrowthMegabytes(const std::function<void()>& work)
{
    const double before = megabytesOf(memoryStatus(), "VmRSS:");
    return peakMegabytesDuring(work) - before;
}
