/*
 * Measures what search answers stuffed with empty objects cost the application in memory and
 * main-thread time. The parent runs a portal that gives such pages for two search words, then
 * starts its own executable again with the portal's address. The child searches for an ordinary
 * word and for those two, and prints six figures on one line. The parent reads that line by
 * position, so the printing order and the indexes have to change together.
 */
#include "Constants.h"
#include "FrameMeter.h"
#include "Measures.h"
#include "Report.h"
#include "customComponents/ResultsList.h"
#include "flows/Navigator.h"
#include "flows/Portal.h"
#include "models/ResultsModel.h"
#include "portal/Server.h"
#include "support/TestPhotos.h"
#include "views/HeaderView.h"

#include <QProcess>

#include <iostream>

using namespace Report;

namespace {

constexpr double MORE_ALLOWED = 300;
/// What the portal answers to a search for these words.
constexpr const char* TINY = "tiny";
constexpr const char* FITTING = "fitting";

/// Some 60 MB of empty objects, or so many bytes, as a page of results.
std::string tinyRecords(std::size_t size = 60 << 20)
{
    std::string page = R"({"count":1,"next":null,"results":[)";
    std::string many;
    for (int i = 0; i < 1 << 14; ++i)
        many += "{},";
    // Whole blocks of 16,384 objects, 49,152 bytes each, are added, so the page may pass the size
    // asked for by almost a block.
    while (page.size() < size)
        page += many;
    // The last comma becomes the bracket that closes the list, since JSON allows no comma there.
    // The size must exceed the 34 bytes of the opening text, or nothing is appended and the
    // opening bracket is overwritten.
    page.back() = ']';
    return page + '}';
}

/// The application on the portal of the process that started it.
class Searching : public FrameMeter {
public:
    explicit Searching(const QString& address)
    {
        Settings settings = Settings::fromEnvironment();
        settings.siteAddress = settings.imageAddress = settings.probeAddress = address;
        create(settings);
        waitFor<HeaderView>();
        watchDrawing();
        drawUntilIdle();
    }

    /// The resident peak in megabytes and the longest main-thread work in milliseconds, from the search to its
    /// outcome on the screen.
    std::pair<double, double> search(const QString& text)
    {
        double longest = 0;
        const double peak = peakMegabytesDuring([&] {
            ListenerSet owner;
            bool ended = false;
            const auto show = [&](const Record& page) {
                get<ResultsModel>().resultsObject = page;
                get<Navigator>().open(Screen::ResultsView);
                ended = true;
            };
            // The callbacks write to locals of this block, which the loop below keeps alive until
            // one of them has run. A failed request ends the wait as well, so the search still
            // returns figures.
            get<Portal>()
                .get(Constants::DATABASE_PROPERIES_URL)
                .withQuery({{"search", text}})
                .withFormat()
                .send(owner, show, [&] { ended = true; });
            while (!ended)
                longest = std::max(longest, frame().work);
            // The results screen is opened inside a callback, so a few more frames are timed to
            // take in what showing it costs afterwards.
            for (int i = 0; i < 3; ++i)
                longest = std::max(longest, frame().work);
        });
        get<Navigator>().open(Screen::HomeView);
        drawUntilIdle();
        return {peak, longest};
    }
};

} // namespace

void measureAnswers(const Effort&)
{
    // The portal and its large bodies live in this process, so they add nothing to the peak that
    // the child measures of itself.
    portal::Server server({.listings = 100, .passwordRounds = 1, .logRequests = false});
    server.inject({.kind = portal::Fault::Kind::Answer,
                   .targetContains = TINY,
                   .times = -1,
                   .status = 200,
                   .body = tinyRecords()});
    // As many as the budget lets be read.
    server.inject({.kind = portal::Fault::Kind::Answer,
                   .targetContains = FITTING,
                   .times = -1,
                   .status = 200,
                   .body = tinyRecords(3 << 20)});
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--answers-run", QString::fromStdString(server.address())});
    if (!run.waitForFinished(300'000) || run.exitCode() != 0)
        throw std::runtime_error("The run with tiny records failed");
    // Trimming drops the final newline, which would otherwise make the last part empty. Figures 0
    // and 1 are the peak and the time of the ordinary page, 2 and 3 those of the 60 MB answer, 4
    // and 5 those of the smaller one.
    const QList<QByteArray> figures = run.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (figures.size() != 6)
        throw std::runtime_error("The run with tiny records told nothing");
    const double ordinaryPeak = figures[0].toDouble();
    row("peak memory while a 60 MB answer of empty objects comes", figures[2].toDouble(), ordinaryPeak,
        ordinaryPeak + MORE_ALLOWED, "MB", "a page of 10");
    row("longest main-thread work while a 60 MB answer of empty objects comes", figures[3].toDouble(),
        figures[1].toDouble(), 16, "ms", "a page of 10");
    // An object and its comma take three bytes, so 3 << 20 bytes hold 1,048,576 of them, the
    // million in this row's name.
    row("longest main-thread work while a million empty objects come and are shown", figures[5].toDouble(),
        figures[1].toDouble(), 16, "ms", "a page of 10");
}

void runWithAnswers(const QString& address)
{
    Searching run(address);
    // The first search warms up what every search needs.
    run.search("дом");
    const auto [ordinaryPeak, ordinaryPiece] = run.search("дом");
    const auto [tinyPeak, tinyPiece] = run.search(TINY);
    const auto [fittingPeak, fittingPiece] = run.search(FITTING);
    std::cout << ordinaryPeak << ' ' << ordinaryPiece << ' ' << tinyPeak << ' ' << tinyPiece << ' ' << fittingPeak
              << ' ' << fittingPiece << std::endl;
}
