#pragma once

#include "platform/device/PhotoSource.h"
#include "platform/wiring/Clock.h"
#include "platform/wiring/Injector.h"

#include <QImage>

#include <functional>

/// The picture as it is, with that EXIF orientation.
QByteArray taggedJpeg(const QImage& stored, int orientation, bool littleEndian = false);
/// A JPEG that is `upright` in size when shown by its EXIF orientation: blue, with a red top left quarter.
QByteArray testPhoto(QSize upright, int orientation = 1, bool littleEndian = false);
/// Whether the file, read without regard to any tag, is such a photo the right way up.
bool isUpright(const QByteArray& jpeg, QSize size);

/// A grey PNG, deflated row by row, so that a picture of any size costs no more memory here than its file.
/// `textMegabytes` adds compressed comments that inflate to about so much.
QByteArray plainPng(QSize size, int bitsPerChannel = 8, int textMegabytes = 0);
/// An even colour.
QByteArray plainJpeg(QSize size, bool progressive = false);
/// A small JPEG whose frame header claims `size`.
QByteArray jpegClaiming(QSize size, bool progressive);
/// A GIF with a logical screen of `screen` and one frame, all but empty, of `frame`.
QByteArray gifClaiming(QSize screen, QSize frame);
/// The process's highest resident memory while `work` ran.
double peakMegabytesDuring(const std::function<void()>& work);
/// How far the process's resident memory rose above where it was, at its highest while `work` ran.
double peakGrowthMegabytes(const std::function<void()>& work);

/// Answers with the files it was given, one per request, and then with a cancel.
class FakePhotoSource final : public PhotoSource {
public:
    explicit FakePhotoSource(QByteArrayList files) : files_(std::move(files)) {}

    void request(ListenerSet& owner, const Texts&, Done done) override
    {
        const QByteArray file = files_.isEmpty() ? QByteArray() : files_.takeFirst();
        Inject<Clock>()->after(owner, 100ms, [file, done = std::move(done)] { done(file); });
    }

private:
    QByteArrayList files_;
};
