#include "platform/imaging/PictureCodec.h"
#include "platform/imaging/PicturePool.h"
#include "platform/imaging/PictureReader.h"
#include "support/HeldTimer.h"
#include "support/Patience.h"
#include "support/ProcessorTimer.h"
#include "support/Sanitizer.h"
#include "support/TestPhotos.h"
#include "utils/ImageUtil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gmock/gmock.h>

#include <malloc.h>
#include <mutex>
#include <semaphore>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// As a listing's photo is asked for on a screen 480 pixels wide.
constexpr QSize SHOWN(480, 1);

/// Counts what is logged while it lives.
class LoggedLines {
public:
    LoggedLines() : previous_(qInstallMessageHandler(count)) { lines = 0; }
    ~LoggedLines() { qInstallMessageHandler(previous_); }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    static inline std::atomic_int lines = 0;

private:
    static void count(QtMsgType, const QMessageLogContext&, const QString&) { ++lines; }
    QtMessageHandler previous_;
};

struct Case {
    const char* what;
    QByteArray file;
    /// 0 x 0: the picture is refused.
    QSize decoded;
};

} // namespace

TEST(PictureCodec, APictureIsDecodedAtTheSizeShownOrRefusedFromItsHeader)
{
    // libjpeg passes over the byte with a warning, and would hold 8000 x 8000 coefficients.
    QByteArray strayByteBeforeFrame = jpegClaiming({8000, 8000}, true);
    strayByteBeforeFrame.insert(strayByteBeforeFrame.indexOf("\xFF\xC2"), '\0');
    // Suggested palettes, which libpng keeps whatever their number.
    const QByteArray palettes = pngWithChunks({100, 100}, "sPLT", 50, QByteArray("colours\0\x08", 9), 1 << 20);
    const Case cases[] = {
        {"a PNG of 11000 x 11000 in a few hundred kilobytes", plainPng({11000, 11000}), {0, 0}},
        {"a 16-bit PNG of 36 megapixels, which Qt would decode whole", plainPng({6000, 6000}, 16), {480, 480}},
        {"a GIF of 11000 x 11000", gifClaiming({11000, 11000}, {11000, 11000}), {0, 0}},
        {"a baseline JPEG that claims 30000 x 30000", jpegClaiming({30000, 30000}, false), {0, 0}},
        {"a progressive JPEG that claims 30000 x 30000", jpegClaiming({30000, 30000}, true), {0, 0}},
        {"a progressive JPEG that hides its frame behind a stray byte", strayByteBeforeFrame, {0, 0}},
        {"a progressive JPEG of 12 megapixels, held whole but small", plainJpeg({4000, 3000}, true), {480, 360}},
        {"a GIF whose frame claims more than its screen", gifClaiming({10, 10}, {60000, 60000}), {10, 10}},
        {"a PNG whose comments inflate to 280 MB", plainPng({100, 100}, 8, 280), {100, 100}},
        {"an ordinary PNG, reduced as it is read", plainPng({2000, 1500}), {480, 360}},
        // The bytes before the pixels are bounded, as well as their pieces.
        {"a PNG with 50 MB of suggested palettes", palettes, {0, 0}},
        {"a PNG with 50 MB of private chunks before its pixels",
         pngWithChunks({100, 100}, "prVt", 50, "p", 1 << 20),
         {0, 0}},
        {"a PNG with 990 transparencies of 65 KB before its pixels",
         pngWithChunks({100, 100}, "tRNS", 990, "t", 65'000),
         {0, 0}},
        {"a PNG with five million empty chunks after its pixels",
         pngWithChunksAfterPixels(plainPng({100, 100}), "tRNS", 5'000'000, 0),
         {100, 100}},
        {"a PNG of a million chunks before its pixels", pngWithChunks({100, 100}, "prVt", 1'000'000, "p", 1), {0, 0}},
        {"a JPEG with 57 MB of comments", jpegWithSegments(0xFE, 900, 65'000), {0, 0}},
        {"a JPEG with 57 MB of EXIF segments", jpegWithSegments(0xE1, 900, 65'000), {0, 0}},
        {"a JPEG with 63 MB of Huffman tables before its frame", jpegWithTables(950), {0, 0}},
        {"a progressive JPEG of 8000 x 8000 behind a restart marker and a frame of 16 x 16",
         jpegBehindFakeFrame(jpegClaiming({8000, 8000}, true)),
         {0, 0}},
        // A walk of the markers would see a picture of 16 x 16 in both, and libjpeg warns only of the second.
        {"a small JPEG behind a restart marker and a frame of 16 x 16",
         jpegBehindFakeFrame(plainJpeg({64, 64})),
         {0, 0}},
        {"the same with two stray bytes after the marker", jpegBehindFakeFrame(plainJpeg({64, 64}), true), {0, 0}},
        {"an ordinary photo padded after its end to 63 MB",
         plainJpeg({1600, 1200}) + QByteArray(63 << 20, 'x'),
         {480, 360}},

        {"a progressive JPEG with 57 MB of comments between its scans",
         jpegWithSegments(0xFE, 900, 65'000, true),
         {64, 64}},
        {"a JPEG of a hundred thousand empty comments", jpegWithSegments(0xFE, 100'000, 0), {0, 0}},
        {"a GIF whose screen is far larger than its frame", gifClaiming({8000, 8000}, {1, 1}), {0, 0}},
        {"a JPEG of 48 megapixels, as a user's camera publishes it", plainJpeg({6000, 8000}), {480, 640}},
    };
    for (const Case& test : cases) {
        // What earlier cases freed would be used again unseen.
        malloc_trim(0);
        QImage decoded;
        ProcessorTimer timer;
        PictureCodec::plan(test.file, SHOWN, PictureCodec::SHOWN_LIMIT);
        // The header alone, however large the file, takes a few milliseconds even on a busy machine's shared caches;
        // reading all of one takes hundreds.
        if (!IS_SANITIZED) {
            EXPECT_LT(timer.elapsed(), 50) << test.what;
        }
        timer.restart();
        const double megabytes =
            peakGrowthMegabytes([&] { decoded = PictureCodec::decode(test.file, SHOWN, PictureCodec::SHOWN_LIMIT); });
        EXPECT_EQ(decoded.size(), test.decoded) << test.what;
        EXPECT_EQ(PictureCodec::plan(test.file, SHOWN, PictureCodec::SHOWN_LIMIT).isRefused(), test.decoded.isEmpty())
            << test.what;
        if (IS_SANITIZED)
            continue;
        EXPECT_LT(megabytes, 40) << test.what;
        // A refusal reads the header alone, where a decoder that goes on takes seconds.
        if (test.decoded.isEmpty()) {
            EXPECT_LT(timer.elapsed(), 100) << test.what;
        }
    }
}

TEST(PictureCodec, EveryKindIsCostedAtLeastAtWhatShowingItTakes)
{
    // Freed blocks go back at once, so that each case starts from the same heap.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    constexpr QSize BOX(480, 320);
    const auto png = [](PngKind kind) { return [kind](QSize size) { return quarteredPng(size, kind); }; };
    const auto jpeg = [](JpegKind kind) { return [kind](QSize size) { return quarteredJpeg(size, kind); }; };
    const std::pair<const char*, std::function<QByteArray(QSize)>> kinds[] = {
        {"palette of 1 bit", png({3, 1})},
        {"palette of 2 bits", png({3, 2})},
        {"palette of 4 bits", png({3, 4})},
        {"palette of 8 bits", png({3, 8})},
        {"palette of 8 bits with transparency", png({3, 8, false, true})},
        {"interlaced palette", png({3, 8, true})},
        {"grey of 1 bit", png({0, 1})},
        {"grey of 2 bits", png({0, 2})},
        {"grey of 4 bits", png({0, 4})},
        {"grey of 8 bits", png({0, 8})},
        {"grey of 8 bits with a transparent grey", png({0, 8, false, true})},
        {"grey of 16 bits", png({0, 16})},
        {"grey of 16 bits with a transparent grey", png({0, 16, false, true})},
        {"interlaced grey of 1 bit", png({0, 1, true})},
        {"grey with alpha", png({4, 8})},
        {"grey with alpha of 16 bits", png({4, 16})},
        {"RGB", png({2, 8})},
        {"RGB with a transparent colour", png({2, 8, false, true})},
        {"RGB of 16 bits", png({2, 16})},
        {"RGBA", png({6, 8})},
        {"RGBA of 16 bits", png({6, 16})},
        {"interlaced RGB", png({2, 8, true})},
        {"interlaced RGBA", png({6, 8, true})},
        {"interlaced RGBA of 16 bits", png({6, 16, true})},
        {"GIF", quarteredGif},
        {"baseline JPEG", jpeg(JpegKind::Baseline)},
        {"progressive JPEG", jpeg(JpegKind::Progressive)},
        {"grey JPEG", jpeg(JpegKind::Grey)},
        {"CMYK JPEG", jpeg(JpegKind::Cmyk)},
        {"JPEG sampled finely down", jpeg(JpegKind::SampledDown)},
        {"JPEG sampled finely across", jpeg(JpegKind::SampledAcross)},
    };
    // Wide, reduced by a whole factor with squares cut short at an edge; and tall, with rows that end inside a byte,
    // too close to the size shown to be reduced so.
    for (const auto& [what, make] : kinds)
        for (const QSize size : {QSize(3000, 2000), QSize(801, 2403)}) {
            const QByteArray file = make(size);
            const DecodePlan plan = PictureCodec::plan(file, BOX, PictureCodec::SHOWN_LIMIT);
            QImage decoded;
            // What a listing's photo takes on a worker: decoded, trimmed and cut to fill its box.
            const double megabytes = peakGrowthMegabytes([&] {
                decoded = PictureCodec::decode(file, BOX, PictureCodec::SHOWN_LIMIT);
                ImageUtil::aspectFill(ImageUtil::cropWhiteBorders(decoded), BOX);
            });
            if (!IS_SANITIZED) {
                EXPECT_GE(double(plan.workBytes()) / (1 << 20), megabytes) << what << " of " << size.width();
            }

            // Just covers the box, in the picture's proportions.
            const QImage whole = QImage::fromData(file);
            const bool covers =
                decoded.width() >= BOX.width() && decoded.height() >= BOX.height() &&
                (decoded.width() == BOX.width() || decoded.height() == BOX.height()) &&
                std::abs(qint64(decoded.width()) * whole.height() - qint64(decoded.height()) * whole.width()) <=
                    std::max(whole.width(), whole.height());
            EXPECT_TRUE(covers) << what << " of " << size.width() << " at " << decoded.width() << " x "
                                << decoded.height();
            if (!covers)
                continue;
            for (const QPointF& at : {QPointF(0.25, 0.25), QPointF(0.75, 0.75), QPointF(0.75, 0.25)}) {
                // Premultiplied, as the colour of a transparent pixel means nothing.
                const auto pixel = [&](const QImage& picture) {
                    return qPremultiply(
                        picture.pixelColor(int(at.x() * picture.width()), int(at.y() * picture.height())).rgba());
                };
                const auto channels = [](QRgb rgb) {
                    return std::array{qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(rgb)};
                };
                const auto expected = channels(pixel(whole));
                const auto got = channels(pixel(decoded));
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_NEAR(got[i], expected[i], 8)
                        << what << " of " << size.width() << " at " << at.x() << ", " << at.y();
            }
        }
}

TEST(PictureCodec, AWideJpegDecodedWholeIsCostedAtTheRowsThatLibjpegHolds)
{
    if (IS_SANITIZED)
        return;
    // Its rows of blocks take more than the picture itself.
    const auto costedAtLeast = [](JpegKind kind) {
        mallopt(M_MMAP_THRESHOLD, 256 << 10);
        const QByteArray file = quarteredJpeg({65000, 8}, kind);
        const double planned = double(PictureCodec::plan(file, {}, PictureCodec::OWN_LIMIT).bytes) / (1 << 20);
        const double megabytes = peakGrowthMegabytes([&] { PictureCodec::decode(file, {}, PictureCodec::OWN_LIMIT); });
        std::fprintf(stderr, "%.1f MB for a plan of %.1f MB\n", megabytes, planned);
        std::_Exit(megabytes <= planned ? 0 : 1);
    };
    // In a process started afresh, whose heap has no room that earlier tests freed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const JpegKind kind : {JpegKind::Baseline, JpegKind::Grey, JpegKind::SampledDown, JpegKind::SampledAcross})
        EXPECT_EXIT(costedAtLeast(kind), testing::ExitedWithCode(0), "") << int(kind);
}

TEST(PictureCodec, AGifWhoseCodesMakeFarMorePixelsThanItsFrameHoldsIsGivenUpAtOnce)
{
    // Each of its codes makes thousands of pixels, on the frame or off it, as a decoder goes through them all.
    // Going through them takes more than six seconds; stopping at once, a few milliseconds.
    for (const QSize frame : {QSize(200, 200), QSize(60000, 60000)}) {
        const QByteArray file = gifOfLongCodes({200, 200}, frame, 1 << 20);
        const ProcessorTimer timer;
        EXPECT_TRUE(PictureCodec::decode(file, SHOWN, PictureCodec::SHOWN_LIMIT).isNull());
        if (!IS_SANITIZED) {
            EXPECT_LT(timer.elapsed(), 600) << frame.width();
        }
    }
    EXPECT_EQ(PictureCodec::decode(quarteredGif({200, 200}), {}, PictureCodec::SHOWN_LIMIT).size(), QSize(200, 200));
}

TEST(PictureCodec, TheUsersOwnPicturesHaveTheLargerLimitAndDrawingsNone)
{
    const QByteArray large = plainPng({6000, 8000});
    EXPECT_TRUE(PictureCodec::plan(large, {}, PictureCodec::SHOWN_LIMIT).isRefused());
    EXPECT_EQ(PictureCodec::plan(large, {}, PictureCodec::OWN_LIMIT).size, QSize(6000, 8000));

    const QByteArray drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
    EXPECT_TRUE(PictureCodec::plan(drawing, {}, PictureCodec::OWN_LIMIT).isRefused());
}

TEST(PictureCodec, APictureThatBreaksOffOrIsSpoiledGivesNoPicture)
{
    const QByteArray palette = quarteredPng({3000, 2000}, {3, 8});
    QByteArray spoiled = palette;
    const qsizetype pixels = palette.indexOf("IDAT") + 4;
    spoiled.replace(pixels, 16, QByteArray(16, '\xFF'));
    const QByteArray jpeg = plainJpeg({2000, 1500});
    const QByteArray progressive = plainJpeg({2000, 1500}, true);
    // As a camera roll may hold it, under another name.
    const QByteArray gif = quarteredGif({2000, 2000});
    for (const QByteArray& file : {palette.left(palette.size() / 2), spoiled, jpeg.left(jpeg.size() / 2),
                                   progressive.left(progressive.size() * 3 / 4), gif.left(gif.size() * 2 / 5)})
        EXPECT_TRUE(PictureCodec::decode(file, {480, 320}, PictureCodec::OWN_LIMIT).isNull())
            << file.left(4).toHex().toStdString();
}

TEST(PictureCodec, AnErrorInLibjpegGivesNoFileAndTheProcessLives)
{
    EXPECT_TRUE(PictureCodec::encodeJpeg(QImage(70000, 2, QImage::Format_RGB32), 1, 80).isEmpty());

    // libjpeg's buffers for so wide a picture take megabytes, which the address space no longer has.
    QImage wide(60000, 16, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    const auto shortOfMemory = [&] {
        QFile pages("/proc/self/statm");
        const qint64 used = pages.open(QFile::ReadOnly) ? pages.readAll().split(' ').value(0).toLongLong() : 0;
        const rlimit limit{rlim_t(used * sysconf(_SC_PAGESIZE) + (1 << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        std::_Exit(PictureCodec::encodeJpeg(wide, 1, 80).isEmpty() ? 0 : 2);
    };
    if (IS_SANITIZED)
        return;
    // In a process started afresh: the room that earlier tests freed on the heap would be used again, and the
    // limit counts it as taken.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(shortOfMemory(), testing::ExitedWithCode(0), "");
}

TEST(PicturePool, TheWorkInFlightKeepsWithinTheBudgetAndALargeJobRunsAlone)
{
    constexpr qint64 BUDGET = 100;
    const std::vector<qint64> costs{60, 60, 30, 150, 10};
    PicturePool pool(BUDGET);
    ListenerSet owner;

    std::mutex lock;
    qint64 held = 0;
    std::vector<std::pair<qint64, qint64>> startedWith; // the job's cost and what was held with it
    std::vector<std::unique_ptr<std::binary_semaphore>> gates;
    int answered = 0;
    for (const qint64 cost : costs) {
        auto* gate = gates.emplace_back(std::make_unique<std::binary_semaphore>(0)).get();
        pool.run(
            owner, cost,
            [&, cost, gate] {
                {
                    const std::scoped_lock guard(lock);
                    held += cost;
                    startedWith.emplace_back(cost, held);
                }
                gate->acquire();
                const std::scoped_lock guard(lock);
                held -= cost;
                return true;
            },
            [&](bool) { ++answered; });
    }

    const auto startedCount = [&] {
        const std::scoped_lock guard(lock);
        return startedWith.size();
    };
    const auto waitUntil = [](const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < PATIENCE.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    };
    // The first alone; the next two together, once it is done; then the large one alone, and the last behind it.
    for (const auto& [started, released] : {std::pair(1, 0), {3, 1}, {3, 2}, {4, 3}, {5, 4}}) {
        ASSERT_TRUE(waitUntil([&] { return startedCount() == std::size_t(started); })) << started;
        gates[released]->release();
    }
    ASSERT_TRUE(waitUntil([&] { return answered == std::ssize(costs); }));

    const std::scoped_lock guard(lock);
    for (const auto& [cost, together] : startedWith)
        EXPECT_TRUE(together <= BUDGET || together == cost) << cost << " ran beside " << together - cost;
    EXPECT_EQ(std::max(startedWith[1].second, startedWith[2].second), 90);
    EXPECT_EQ(startedWith[3].second, 150);
}

TEST(PictureCodec, AJpegOfMoreScansThanEncodersWriteIsNotDecoded)
{
    EXPECT_EQ(PictureCodec::decode(jpegOfScans({800, 600}, 100), SHOWN, PictureCodec::SHOWN_LIMIT).size(),
              QSize(480, 360));
    EXPECT_TRUE(PictureCodec::decode(jpegOfScans({800, 600}, 101), SHOWN, PictureCodec::SHOWN_LIMIT).isNull());
}

TEST(PicturePool, AJobUnderWayStopsWithinMillisecondsWhenItsOwnerEndsOrThePoolGoes)
{
    QImage own(6000, 4000, QImage::Format_RGB32);
    own.fill(Qt::darkCyan);
    const std::vector<std::pair<const char*, std::function<bool()>>> jobs{
        {"a palette PNG, reduced row by row",
         [file = quarteredPng({8000, 8000}, {3, 8})] {
             return PictureCodec::decode(file, SHOWN, PictureCodec::OWN_LIMIT).isNull();
         }},
        {"a JPEG of a hundred scans, on Qt's reader",
         [file = jpegOfScans({6000, 4000}, 100)] {
             return PictureCodec::decode(file, SHOWN, PictureCodec::OWN_LIMIT).isNull();
         }},
        {"a photo of the user's, encoded", [&own] { return PictureCodec::encodeJpeg(own, 6, 90).isEmpty(); }},
    };
    for (const auto& [what, job] : jobs) {
        for (const bool poolGoes : {false, true}) {
            SCOPED_TRACE(std::string(what) + (poolGoes ? ", the pool going" : ", its owner ending"));
            const ProcessorTimer timer;
            ASSERT_FALSE(job());
            const qint64 whole = timer.nsecsElapsed();

            auto pool = std::make_unique<PicturePool>();
            ListenerSet owner;
            std::atomic_bool started = false;
            // What the job's thread did, from its start to its end: counted so, it says nothing of the neighbours.
            std::atomic<qint64> used = -1;
            bool answered = false;
            pool->run(
                owner, PictureCodec::OWN_LIMIT.bytes,
                [&] {
                    const ProcessorTimer running;
                    started = true;
                    const bool outcome = job();
                    used = running.nsecsElapsed();
                    return outcome;
                },
                [&](bool) { answered = true; });
            while (!started)
                QThread::yieldCurrentThread();
            QThread::msleep(10);
            if (poolGoes)
                pool.reset();
            else
                owner.clear();
            const QDeadlineTimer deadline(PATIENCE);
            while ((used < 0 || (pool && pool->isBusy())) && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            ASSERT_GE(used, 0);
            // A progressive JPEG still turns what it has read into rows, at the size shown.
            if (!IS_SANITIZED) {
                EXPECT_LT(used, whole / 3) << "of " << whole / 1'000'000 << " ms";
            }
            EXPECT_FALSE(answered);
        }
    }
}

TEST(PictureCodec, NothingAfterThePixelsIsReadAndADecoderWarnsAFewTimesAtMost)
{
    const QByteArray grey = plainPng({100, 100});
    // A grey picture's transparency is two bytes; libpng warns of each one after the first.
    const QByteArray transparencies = QByteArray(grey).insert(33, pngChunk("tRNS", QByteArray(2, '\0')).repeated(900));
    const Case cases[] = {
        {"a PNG with five million empty chunks after its pixels",
         pngWithChunksAfterPixels(grey, "tRNS", 5'000'000, 0),
         {100, 100}},
        {"a PNG with 900 transparencies", transparencies, {100, 100}},
        {"a JPEG with 60 MB after its end", plainJpeg({64, 64}) + QByteArray(60 << 20, '\xFF'), {64, 64}},
    };
    for (const Case& test : cases) {
        const LoggedLines logged;
        HeldTimer timer;
        EXPECT_EQ(PictureCodec::decode(test.file, SHOWN, PictureCodec::SHOWN_LIMIT).size(), test.decoded) << test.what;
        EXPECT_LE(LoggedLines::lines, DecoderLog::MOST_MESSAGES + 1) << test.what;
        if (!IS_SANITIZED) {
            EXPECT_LT(timer.elapsed(), 100) << test.what;
        }
    }
}

TEST(PicturePool, AFileCountsInTheBudgetOfEveryJobThatHoldsIt)
{
    constexpr qint64 BUDGET = 3 * PicturePool::SMALL_JOB_BYTES;
    PicturePool pool(BUDGET);
    ListenerSet owner;
    std::atomic_int running = 0;
    std::atomic_int mostRunning = 0;
    std::binary_semaphore planGate(0);
    std::atomic_bool planStarted = false;
    bool planned = false;
    bool small = false;
    // Its plan alone holds more than the budget leaves beside a small job.
    const QByteArray file(int(2 * PicturePool::SMALL_JOB_BYTES), 'x');
    const auto enter = [&] { mostRunning = std::max(mostRunning.load(), ++running); };
    pool.planAndRun(
        owner, file,
        [&](const QByteArray&) {
            enter();
            planStarted = true;
            planGate.acquire();
            --running;
            return DecodePlan{};
        },
        [](const QByteArray&) { return true; }, [&](bool) { planned = true; });
    pool.run(
        owner,
        [&] {
            enter();
            --running;
            return true;
        },
        [&](bool) { small = true; });
    const auto waitUntil = [](const std::function<bool()>& condition, int patience) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < patience)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    };
    ASSERT_TRUE(waitUntil([&] { return planStarted.load(); }, 5000));
    // Room for the small job beside the plan would let it run, and end, while the plan waits.
    EXPECT_FALSE(waitUntil([&] { return small; }, 1000));
    planGate.release();
    ASSERT_TRUE(waitUntil([&] { return planned && small; }, 5000));
    EXPECT_EQ(mostRunning, 1);
}

TEST(PicturePool, AFileIsLetGoOnAWorkerWhetherItsPictureIsRefusedOrNot)
{
    // The sanitizer's allocator keeps what is freed.
    if (IS_SANITIZED)
        return;
    PicturePool pool;
    ListenerSet owner;
    for (const bool isRefused : {true, false}) {
        bool answered = false;
        {
            const QByteArray file(256 << 20, 'x');
            pool.planAndRun(
                owner, file,
                [isRefused](const QByteArray&) {
                    return isRefused ? DecodePlan{} : DecodePlan{.size = {1, 1}};
                },
                [](const QByteArray& body) { return !body.isEmpty(); }, [&](bool) { answered = true; });
        }
        const ProcessorTimer timer;
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Freeing it takes some 35 ms.
        EXPECT_LT(timer.elapsed(), 10) << isRefused;
    }
}
