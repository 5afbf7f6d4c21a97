#include "Constants.h"
#include "FrameMeter.h"
#include "Measures.h"
#include "Report.h"
#include "customComponents/ResultsList.h"
#include "flows/Navigator.h"
#include "flows/Portal.h"
#include "models/ResultsModel.h"
#include "platform/net/Http.h"
#include "portal/Server.h"
#include "support/Gzip.h"
#include "views/HeaderView.h"

#include <QTest>

using namespace Report;

namespace {

constexpr int LISTINGS = 20;
constexpr int MAX_STROKES = 100;

/// The application on a portal of its own, whose photos may all come as gzip bombs.
class Scrolling : public FrameMeter {
public:
    explicit Scrolling(bool bombs) : server({.listings = LISTINGS, .logRequests = false})
    {
        if (bombs)
            server.inject({.kind = portal::Fault::Kind::Answer,
                           .targetContains = "/photos/",
                           .times = -1,
                           .status = 200,
                           .body = gzipped({}, 2 * MAX_ANSWER_BYTES, '\0').toStdString(),
                           .contentType = "image/jpeg",
                           .headers = {{"Content-Encoding", "gzip"}}});
        Settings settings = Settings::fromEnvironment();
        settings.siteAddress = settings.imageAddress = settings.probeAddress = QString::fromStdString(server.address());
        create(settings);
        waitFor<HeaderView>();
        if (!QTest::qWaitForWindowExposed(&stage()))
            throw std::runtime_error("The window was not shown");
        watchDrawing();
        drawUntilIdle();
    }

    /// The main thread's work in each frame while a finger strokes up the list to its end and the photos come.
    std::vector<double> scroll()
    {
        ListenerSet owner;
        get<Portal>()
            .get(Constants::DATABASE_PROPERIES_URL)
            .withQuery({{"page_size", QString::number(LISTINGS)}})
            .withFormat()
            .download(
                owner, [this](const QByteArray& page) { get<ResultsModel>().setResultsString(page); }, [] {});
        settle();
        get<Navigator>().open(Screen::ResultsView);
        std::vector<double> frames;
        for (int stroke = 0; !isAtEnd() || isWorking(); ++stroke) {
            if (stroke == MAX_STROKES)
                throw std::runtime_error("The list did not come to its end");
            press({240, 700});
            for (int y = 640; y >= 160; y -= 60)
                frames.push_back(frame([&] { move({240.0, qreal(y)}); }).work);
            release({240, 160});
            for (int still = 0; still < 10; ++still)
                frames.push_back(frame().work);
        }
        return frames;
    }

private:
    bool isAtEnd()
    {
        const auto& list = find<ResultsList>("list");
        return list.scrollPosition() >= list.maxScrollPosition();
    }

    portal::Server server;
};

} // namespace

void measureBombs(const Effort&)
{
    const double ordinary = percentile(Scrolling(false).scroll(), 100);
    const double bombs = percentile(Scrolling(true).scroll(), 100);
    row(QString("longest main-thread work while %1 listings whose photos are gzip bombs are scrolled").arg(LISTINGS),
        bombs, ordinary, 16, "ms", "ordinary photos");
}
