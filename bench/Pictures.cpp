#include "ListingsApp.h"
#include "Measures.h"
#include "Report.h"
#include "support/TestPhotos.h"
#include "views/DetailsView.h"

#include <QProcess>

#include <iostream>

using namespace Report;

namespace {

constexpr int LISTINGS = ListingsApp::LISTINGS;
constexpr int PHOTOS_PER_LISTING = 2;
constexpr double MORE_ALLOWED = 100;

/// The application on a portal of its own, whose listings all have the same photos.
class Browsing : public ListingsApp {
public:
    explicit Browsing(const QByteArray& photo)
        : ListingsApp([&photo](portal::Server& server) {
              server.execute("DELETE FROM photos");
              for (int i = 0; i < PHOTOS_PER_LISTING; ++i)
                  server.execute("INSERT INTO photos (listing_id, jpeg) VALUES (1, X'" + photo.toHex().toStdString() +
                                 "')");
              server.execute("INSERT INTO photos (listing_id, jpeg) SELECT listings.id, photos.jpeg FROM listings, "
                             "photos WHERE listings.id > 1");
          })
    {
    }

    /// The highest resident memory while all the cards are scrolled past and two listings are opened.
    double peakWhileBrowsing()
    {
        return peakMegabytesDuring([this] { browse(); });
    }

private:
    void browse()
    {
        openResults();
        openDetails();
        // A finger that strokes up the list until its last card is in view.
        for (int stroke = 0; !isAtEnd(); ++stroke) {
            countStroke(stroke);
            strokeUp([this](const Action& move) { frame(move); });
            drawUntilIdle();
        }
        openDetails();
    }

    void openDetails()
    {
        drawUntilIdle();
        tapAt({120, 400});
        waitFor<DetailsView>();
        drawUntilIdle();
        while (shows<DetailsView>())
            back();
    }
};

/// In a process of its own, so that neither kind of photo inherits a heap that the other has grown.
double peakInProcessOfItsOwn(const QString& photos)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--pictures-run", photos});
    if (!run.waitForFinished(300'000) || run.exitCode() != 0)
        throw std::runtime_error("The run with " + photos.toStdString() + " photos failed");
    return run.readAllStandardOutput().trimmed().split('\n').last().toDouble();
}

/// PNGs within the limit of pixels that Qt's reader would decode whole, at 32 bits, before it scaled them.
void measureDeepPictures()
{
    const double ordinary = peakInProcessOfItsOwn("ordinary");
    for (const auto& [kind, name] : {std::pair("palette", "palette"), {"mono", "1-bit grey"}}) {
        const double deep = peakInProcessOfItsOwn(kind);
        row(QString("peak memory while %1 listings of 8000 x 8000 %2 PNG photos are scrolled and 2 opened")
                .arg(LISTINGS)
                .arg(name),
            deep, ordinary, ordinary + MORE_ALLOWED, "MB", "ordinary photos");
    }
}

} // namespace

void measurePictures(const Effort&)
{
    const double ordinary = peakInProcessOfItsOwn("ordinary");
    const double huge = peakInProcessOfItsOwn("huge");
    row(QString("peak memory while %1 listings of 11000 x 11000 PNG photos are scrolled and 2 opened").arg(LISTINGS),
        huge, ordinary, ordinary + MORE_ALLOWED, "MB", "ordinary photos");
    measureDeepPictures();
}

void runWithPictures(const QString& photos)
{
    // The portal draws its own photos at this size.
    constexpr QSize DEEP(8000, 8000);
    const QByteArray photo = photos == "huge"      ? plainPng({11000, 11000})
                             : photos == "palette" ? quarteredPng(DEEP, {3, 8})
                             : photos == "mono"    ? quarteredPng(DEEP, {0, 1})
                                                   : testPhoto({1600, 1200});
    Browsing run(photo);
    std::cout << run.peakWhileBrowsing() << std::endl;
}
