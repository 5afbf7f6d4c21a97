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
/// What a PNG stores, as its header numbers it: colour type 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
struct PngKind {
    int colourType;
    int bitDepth;
    bool interlaced = false;
    /// A tRNS chunk: the paper is transparent, or for a palette half so.
    bool transparentColour = false;
};
/// A PNG of that kind whose top left quarter is dark and the rest light; its size costs next to nothing here.
QByteArray quarteredPng(QSize size, const PngKind& kind);
/// The same as a GIF, with two colours.
QByteArray quarteredGif(QSize size);
/// Sampled: the brightness four times as finely as the colours, down or across.
enum class JpegKind { Baseline, Progressive, Grey, Cmyk, SampledDown, SampledAcross };
/// The same as a JPEG of that kind.
QByteArray quarteredJpeg(QSize size, JpegKind kind);
/// An even colour.
QByteArray plainJpeg(QSize size, bool progressive = false);
/// A progressive JPEG of that many scans, up to 190, whose values are all but random.
QByteArray jpegOfScans(QSize size, int scans);
/// A grey progressive JPEG of that many scans, up to 2,080, in a few hundred kilobytes at any size: the colours' first
/// values in one, then each other value in eleven of its own, from its high bits to its lowest, all of them empty.
QByteArray jpegOfEmptyScans(QSize size, int scans);
/// A small JPEG whose frame header claims `size`.
QByteArray jpegClaiming(QSize size, bool progressive);
/// A small JPEG with `count` segments of `marker`, each of `bytes`, before its frame, or for a progressive one before
/// its second scan.
QByteArray jpegWithSegments(int marker, int count, int bytes, bool progressive = false);
/// A grey PNG with `count` chunks of `type` before its pixels, each of `bytes` that repeat `content`.
QByteArray pngWithChunks(QSize size, const QByteArray& type, int count, const QByteArray& content, int bytes);
/// A JPEG that reads one way to a walk of its markers and another to a decoder: after the start of the file, a restart
/// marker, which has no length, perhaps two stray bytes, and an APP0 segment that holds a frame of 16 x 16 and its scan
/// where a walk that took the next two bytes for a length would land; the decoder passes over all of them and reads the
/// frame of `picture`.
QByteArray jpegBehindFakeFrame(const QByteArray& picture, bool withStrayBytes = false);
/// A small JPEG with `count` segments of Huffman tables, each of about `bytes` and whole, before its frame.
QByteArray jpegWithTables(int count, int bytes = 65'000);
/// A PNG chunk of that type and data, with its length and checksum.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data);
/// `picture`, a PNG, with `count` chunks of `type` and `bytes` each between its pixels and its end.
QByteArray pngWithChunksAfterPixels(const QByteArray& picture, const QByteArray& type, int count, int bytes);
/// A GIF whose one frame has `codeBytes` of codes, each of which makes thousands of pixels once the first have built
/// so long a string.
QByteArray gifOfLongCodes(QSize screen, QSize frame, int codeBytes);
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
