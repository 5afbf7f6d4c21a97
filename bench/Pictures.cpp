#include "ListingsApp.h"
#include "Measures.h"
#include "Report.h"
#include "platform/display/FrameLoop.h"
#include "support/TestPhotos.h"
#include "views/DetailsView.h"

#include <QProcess>

#include <iostream>

using namespace Report;

namespace {

constexpr int LISTINGS = ListingsApp::LISTINGS;
constexpr double MORE_FOR_HOSTILE_PHOTOS = 100;
/// A frame's time: the longest that the main thread may be held.
constexpr double LONGEST_PIECE = 16;
/// A run fetches forty photos of up to 64 MB each, and decodes those it may.
constexpr int RUN_PATIENCE_MS = 600'000;

/// What a run saw: resident memory at its highest, in megabytes, and the longest main-thread work of a frame, in
/// milliseconds.
struct PictureFigures {
    double peak = 0;
    double longest = 0;
};

/// The application on the portal of the process that started it, all of whose listings have the same photos.
class Browsing : public ListingsApp {
public:
    using ListingsApp::ListingsApp;

    /// While all the cards are scrolled past and two listings are opened.
    PictureFigures browseAll()
    {
        const double peak = peakMegabytesDuring([this] { browse(); });
        return {peak, longest_};
    }

private:
    void browse()
    {
        openResults();
        openDetails();
        // A finger that strokes up the list until its last card is in view.
        for (int stroke = 0; !isAtEnd(); ++stroke) {
            countStroke(stroke);
            strokeUp([this](const Action& move) { timed(move); });
            drawUntilAtRest();
        }
        openDetails();
    }

    void openDetails()
    {
        drawUntilAtRest();
        timed([this] { tapAt({120, 400}); });
        waitFor<DetailsView>();
        drawUntilAtRest();
        while (shows<DetailsView>())
            timed([this] { back(); });
    }

    /// Frame by frame, as the photos come, until none is on its way and nothing moves.
    void drawUntilAtRest()
    {
        do
            timed();
        while (isWorking() || get<FrameLoop>().isTweening());
        timed();
    }

    void timed(const Action& action = [] {}) { longest_ = std::max(longest_, frame(action).work); }

    double longest_ = 0;
};

/// The photos come from a portal in this process and are shown in another, so that neither kind inherits a heap that
/// the other has grown, and the portal's copies of them count for nothing.
PictureFigures browsedInProcessOfItsOwn(const QByteArray& photo)
{
    portal::Server server({.listings = LISTINGS, .passwordRounds = 1, .logRequests = false});
    // Two photos to each listing, all of them this one.
    server.execute("DELETE FROM photos");
    server.execute("INSERT INTO photos (listing_id) SELECT listings.id FROM listings, (SELECT 1 UNION ALL SELECT 2)");
    server.inject({.kind = portal::Fault::Kind::Answer,
                   .targetContains = "/photos/",
                   .times = -1,
                   .status = 200,
                   .body = photo.toStdString(),
                   .contentType = "image/jpeg"});
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--pictures-run", QString::fromStdString(server.address())});
    if (!run.waitForFinished(RUN_PATIENCE_MS) || run.exitCode() != 0)
        throw std::runtime_error("A run with photos of " + std::to_string(photo.size()) + " bytes failed");
    const QList<QByteArray> figures = run.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (figures.size() != 2)
        throw std::runtime_error("A run with photos told nothing");
    return {figures[0].toDouble(), figures[1].toDouble()};
}

/// Photos made to cost far more than they seem: the first three as their decoders would hold them, the others as a
/// plan of their own would read them.
std::vector<std::pair<QString, QByteArray>> hostilePhotos()
{
    // The portal draws its own photos at this size.
    constexpr QSize DEEP(8000, 8000);
    constexpr qsizetype PADDED_BYTES = 63 << 20;
    QByteArray padded = testPhoto({1600, 1200});
    padded += QByteArray(PADDED_BYTES - padded.size(), 'x');
    return {
        {"11000 x 11000 PNG photos", plainPng({11000, 11000})},
        {"8000 x 8000 palette PNG photos", quarteredPng(DEEP, {3, 8})},
        {"8000 x 8000 1-bit grey PNG photos", quarteredPng(DEEP, {0, 1})},
        {"progressive JPEG photos of 8000 x 8000 and 2,080 scans behind a restart marker and a frame of 16 x 16",
         jpegBehindFakeFrame(jpegOfEmptyScans(DEEP, 2080), true)},
        {"JPEG photos with 950 Huffman tables of 65 KB before their frame", jpegWithTables(950)},
        {"PNG photos with five million empty chunks after their pixels",
         pngWithChunksAfterPixels(plainPng({100, 100}), "tRNS", 5'000'000, 0)},
        {"ordinary photos padded after their end to 63 MB", padded},
    };
}

} // namespace

void measurePictures(const Effort&)
{
    const PictureFigures ordinary = browsedInProcessOfItsOwn(testPhoto({1600, 1200}));
    const QString browsing = QString("while %1 listings of %2 are scrolled and 2 opened").arg(LISTINGS);
    for (const auto& [kind, photo] : hostilePhotos()) {
        const PictureFigures hostile = browsedInProcessOfItsOwn(photo);
        row("peak memory " + browsing.arg(kind), hostile.peak, ordinary.peak, ordinary.peak + MORE_FOR_HOSTILE_PHOTOS,
            "MB", "ordinary photos");
        row("longest main-thread work " + browsing.arg(kind), hostile.longest, ordinary.longest, LONGEST_PIECE, "ms",
            "ordinary photos");
    }
}

void runWithPictures(const QString& address)
{
    Browsing run(address);
    const PictureFigures figures = run.browseAll();
    std::cout << figures.peak << ' ' << figures.longest << std::endl;
}
