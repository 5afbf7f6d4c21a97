/*
 * Takes one signed-in application in this process through scrolling, a long first page read on the
 * main thread, the same page read off it, and many screen changes. The scenarios share that
 * application, its models and its memory, so their order affects the figures. The first three end
 * on the home screen, where the next one begins. Each sets its result against a small or idle case
 * measured in the same process.
 */
#include "Constants.h"
#include "FrameMeter.h"
#include "Measures.h"
#include "Report.h"
#include "customComponents/ResultsList.h"
#include "flows/AccountSync.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/FiltersModel.h"
#include "models/ResultsModel.h"
#include "platform/display/LayerManager.h"
#include "portal/Server.h"
#include "views/DetailsView.h"
#include "views/HeaderView.h"

#include <QTest>
#include <QThread>

#include <malloc.h>

using namespace Report;

namespace {

// Counts listings in one scenario and screen changes in another, after which the early memory is
// read. The rows spell out "the first 30", so their text has to follow this value.
constexpr int WARM_UP = 30;
// A factor on the early memory: 200 MB after the warm-up allows 220 MB at the end.
constexpr double GROWTH_ALLOWED = 1.1;

double ownMemory()
{
    return residentMegabytes(QCoreApplication::applicationPid());
}

class Run : public FrameMeter {
public:
    Run() { launchSignedIn(); }

    void scrollThroughListings(int count);
    void showLongFirstPage();
    void receiveLongFirstPage();
    void changeScreens(int count);

private:
    QByteArray download(const QString& path, int pageSize);
    Cost open(Screen screen)
    {
        return frame([&] { get<Navigator>().open(screen); });
    }
    double openDetails();

    ResultsModel& results() { return get<ResultsModel>(); }
};

// Returns the raw body, which the callback stores while settle() runs. A failed download changes
// nothing, so the result is then empty.
QByteArray Run::download(const QString& path, int pageSize)
{
    ListenerSet owner;
    QByteArray answer;
    get<Portal>()
        .get(path)
        .withQuery({{"page_size", QString::number(pageSize)}})
        .withFormat()
        .download(
            owner, [&](const QByteArray& body) { answer = body; }, [] {});
    settle();
    return answer;
}

// Needs the results on the screen with a card under the tapped point. It returns the time until
// the frame is shown, not only the work, and leaves the details again so that the caller can go on
// scrolling the list.
double Run::openDetails()
{
    drawUntilIdle();
    const double time = frame([this] { tapAt({120, 400}); }).total;
    if (!shows<DetailsView>())
        throw std::runtime_error("The details did not open");
    while (shows<DetailsView>())
        back();
    return time;
}

void Run::scrollThroughListings(int count)
{
    results().setResultsString(download(Constants::DATABASE_PROPERIES_URL, 10));
    open(Screen::ResultsView);
    const double detailsFloor = openDetails();
    std::vector<double> stillFrames(100);
    std::ranges::generate(stillFrames, [this] { return frame().work; });

    // A finger that never tires: strokes up the list at some 4,000 pixels a second.
    std::vector<double> frames;
    // Strokes until the model holds at least `loaded` records, then reads the memory at rest. The
    // records come in pages as the list is scrolled, so the portal must have at least that many
    // listings.
    const auto scrollUntil = [&](int loaded) {
        while (std::ssize(results().allResults) < loaded) {
            press({240, 700});
            // Nine moves of 60 pixels, one a frame: at 16 ms a frame that is 3,750 pixels a
            // second.
            for (int y = 640; y >= 160; y -= 60)
                frames.push_back(frame([&] { move({240.0, qreal(y)}); }).work);
            release({240, 160});
        }
        drawUntilIdle();
        return ownMemory();
    };
    const double early = scrollUntil(WARM_UP);
    const double late = scrollUntil(count);
    const double details = openDetails();

    open(Screen::HomeView);
    // Counts the bytes handed out by malloc rather than resident pages, because freed records need
    // not go back to the system and the resident size might not show their release.
    const auto heapInUse = [] { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); };
    const double withRecords = heapInUse();
    results().allResults = {};
    // Records may still be in release after the assignment. Reading the heap sooner would make
    // their share look too small.
    while (Record::isReleasing())
        QThread::msleep(1);
    const double records = withRecords - heapInUse();

    row("work per frame while cards scroll, 99th percentile", percentile(frames, 99), percentile(stillFrames, 99), 4,
        "ms", "the list at rest");
    row("work per frame while cards scroll, worst", percentile(frames, 100), percentile(stillFrames, 100), 16, "ms",
        "the list at rest");
    // The records are expected to grow with the listings, so they are taken off first: 300 MB at
    // the end with 40 MB of records is judged as 260 MB. The early figure keeps its own records.
    row(QString("memory after %1 listings, their records aside").arg(count), late - records, early,
        GROWTH_ALLOWED * early, "MB", "after the first 30");
    row(QString("details opened over %1 records").arg(count), details, detailsFloor, 50, "ms", "over 10");
}

void Run::showLongFirstPage()
{
    const auto show = [this](int size) {
        const QByteArray answer = download(Constants::DATABASE_PROPERIES_URL, size);
        // The page is downloaded beforehand, so the frame covers only parsing, filling the model
        // and showing the screen.
        const Cost cost = frame([&] {
            results().setResultsString(answer);
            get<Navigator>().open(Screen::ResultsView);
        });
        // A portal with too few listings would send a shorter page and make the long case look
        // cheap.
        if (waitFor<ResultsList>().count() != size)
            throw std::runtime_error("The portal has too few listings");
        open(Screen::HomeView);
        return cost.total;
    };
    const double floor = show(10);
    row("a first page of 10,000 records read on the main thread and shown", show(10'000), floor, 300, "ms",
        "one of 10");
}

// The page comes as a search's does: read on the pool, then put into the model and shown.
void Run::receiveLongFirstPage()
{
    const auto longestPiece = [this](int size) {
        ListenerSet owner;
        bool shown = false;
        const auto show = [&](const Record& page) {
            results().resultsObject = page;
            get<Navigator>().open(Screen::ResultsView);
            shown = true;
        };
        get<Portal>()
            .get(Constants::DATABASE_PROPERIES_URL)
            .withQuery({{"page_size", QString::number(size)}})
            .withFormat()
            .send(owner, show, [] { throw std::runtime_error("The page did not come"); });
        std::vector<double> pieces{frame().work};
        while (!shown)
            pieces.push_back(frame().work);
        // The screen is opened in the callback, so one more frame takes in the work that showing
        // it leaves for later.
        pieces.push_back(frame().work);
        if (waitFor<ResultsList>().count() != size)
            throw std::runtime_error("The portal has too few listings");
        open(Screen::HomeView);
        return percentile(pieces, 100);
    };
    // The first page of ten releases the long page that came before.
    longestPiece(10);
    const double floor = longestPiece(10);
    row("longest main-thread work while a page of 10,000 records comes and is shown", longestPiece(10'000), floor, 16,
        "ms", "one of 10");
}

void Run::changeScreens(int count)
{
    const Record firstPage = Record::parse(download(Constants::DATABASE_PROPERIES_URL, 10));
    // The models are filled before the tour, so that screens which show map results or a single
    // listing have records to show.
    results().mapResults = Record::parse(download(Constants::MAP_RESULTS_URL, 100));
    results().currentResultObject = firstPage["results"].at(0);
    get<FiltersModel>().initScreen = {"SlidingMenuView"};
    open(Screen::MapResultsView);
    QTest::qWait(2000);

    std::vector<double> changes;
    double early = 0;
    for (int i = 0; i < count; ++i) {
        // Relies on EditPropertyView being the last screen of the enumeration and on the values
        // running from 0 without gaps; a screen added after it would be left out. The remainder
        // starts the tour again after the last screen.
        constexpr int SCREENS = static_cast<int>(Screen::EditPropertyView) + 1;
        // Set again each time, so that a change does not depend on what an earlier screen left in
        // the model.
        results().resultsObject = firstPage;
        changes.push_back(open(static_cast<Screen>(i % SCREENS)).work);
        drawUntilIdle();
        // `count` must be at least 30, or the early memory stays 0 and the growth has nothing to
        // be compared with.
        if (i + 1 == WARM_UP)
            early = ownMemory();
    }
    const double late = ownMemory();
    std::vector<double> emptyChanges(WARM_UP);
    std::ranges::generate(emptyChanges, [this] {
        // Replacing the view with a bare one gives the cost of the change itself, without any
        // screen's content.
        return frame([this] { get<LayerManager>(Constants::VIEW_MANAGER).setView<View>(); }).work;
    });

    row("main-thread time of a screen change, 95th percentile", percentile(changes, 95), percentile(emptyChanges, 95),
        16, "ms", "to an empty view");
    row(QString("memory after %1 screen changes").arg(count), late, early, GROWTH_ALLOWED * early, "MB",
        "after the first 30");
}

} // namespace

void measureFromInside(const Effort& effort)
{
    Run run;
    run.scrollThroughListings(effort.listingsPaged);
    run.showLongFirstPage();
    run.receiveLongFirstPage();
    run.changeScreens(effort.screenChanges);
}
