#include "support/TestPhotos.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QPainter>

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
