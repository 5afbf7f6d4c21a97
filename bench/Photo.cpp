/*
 * Times processPhoto on a generated 4000 x 3000 JPEG against the `vips` command on the same file,
 * and reports the two medians as one row of the table.
 */
#include "Measures.h"
#include "Report.h"
#include "support/TestPhotos.h"
#include "utils/PhotoProcessing.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Report;

namespace {

/// Smooth shapes with a sensor's grain, which compress about as well as a real photo.
QImage photoLike(QSize size)
{
    // The fixed seed gives the same photo in every process, so that figures of separate runs can
    // be compared.
    QRandomGenerator random(1);
    QImage shapes(size / 40, QImage::Format_RGB32);
    random.fillRange(reinterpret_cast<quint32*>(shapes.bits()), shapes.sizeInBytes() / 4);
    QImage photo = shapes.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto* pixels = reinterpret_cast<QRgb*>(photo.bits());
    // One draw from 0 to 15 goes into the low four bits of red, green and blue alike: 7 becomes
    // 0x070707. The OR keeps the pixel opaque.
    for (qsizetype i = 0; i < photo.sizeInBytes() / 4; ++i)
        pixels[i] = (pixels[i] ^ random.bounded(16) * 0x010101) | 0xFF000000;
    return photo;
}

} // namespace

void measurePhoto(const Effort& effort)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath("photo.jpg"));
    if (!file.open(QFile::WriteOnly) || file.write(taggedJpeg(photoLike({4000, 3000}), 6)) < 0)
        throw std::runtime_error("Cannot write the photo");
    // Closing writes out what is still buffered, which another process could not see otherwise.
    file.close();

    std::vector<double> ours;
    std::vector<double> theirs;
    for (int run = 0; run < effort.photoRuns; ++run) {
        ours.push_back(millisecondsOf([&] {
            if (!file.open(QFile::ReadOnly) || processPhoto(file.readAll(), {432, 320}).isNull())
                throw std::runtime_error("The photo was not processed");
            file.close();
        }));
        theirs.push_back(millisecondsOf([&] {
            if (QProcess::execute("vips", {"autorot", file.fileName(), folder.filePath("out.jpg[Q=80]")}) != 0)
                throw std::runtime_error("vips failed");
        }));
    }
    // This median is both floor and limit, so the goal is met only if ours is no slower.
    const double floor = percentile(theirs, 50);
    row("a turned 12-megapixel photo to preview and JPEG, median", percentile(ours, 50), floor, floor, "ms",
        "`vips autorot`");
}
