/*
 * Drives the map page in its web engine and checks it from both sides, through scripts evaluated
 * in the page and through the events, requests and processes outside it. The fixture hands records
 * straight to the map controller, so tests that use it need no search. The free functions read
 * /proc, which ties them to Linux, and find the engine's processes for the tests that kill them or
 * wait for their end.
 */
#include "map/MapTest.h"

#include "events/MapEvent.h"
#include "platform/controls/WebView.h"
#include "utils/HTMLBuilder.h"
#include "utils/MapRectangles.h"
#include "views/SearchView.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

using namespace TextConstants;
using testing::ElementsAre;

namespace {

class MapPageTest : public MapTest {
protected:
    // Markers go in before the map is created, and the wait at the end lets a test evaluate
    // scripts right away. A second call in one test loads the page again in the same application.
    void show(const Record::Items& records)
    {
        if (!isRunning())
            launch();
        map().addMarkers(Record::list(records));
        map().createMap(MapRectangles().details);
        page.ready();
    }

    // Coordinates are records rather than numbers, so that a test can also pass text or nothing.
    static Record listing(int id, const Record& lat, const Record& lon, const QString& address = "Main Street")
    {
        return Record::object(
            {{"id", id}, {"coords_y", lat}, {"coords_x", lon}, {"address", address}, {"description", ""}});
    }

    /// The ids that the controller announces while `act` runs and until the page has caught up.
    std::vector<qint64> idsTouched(const Action& act, size_t expected)
    {
        ListenerSet listeners;
        std::vector<qint64> ids;
        get<EventDispatcher>().listen(MapEvent::MARKER_TOUCH, listeners,
                                      [&](const MapMarkerVO& marker) { ids.push_back(marker.id); });
        act();
        waitUntil([&] { return ids.size() >= expected; });
        // Once the expected number is reached, this wait gives surplus events time to arrive, so
        // that a marker reporting twice or a bad record shows in the result.
        page.ready();
        std::ranges::sort(ids);
        return ids;
    }
};

// The newline before the name keeps "Pid" from matching inside "PPid". From "PPid:\t1234" on, the
// text is simplified to "PPid: 1234 ...", whose second word is the value. A process that has ended
// in the meantime gives an empty value, which toInt() turns into 0.
QByteArray statusField(const QString& process, const QByteArray& name)
{
    QFile status("/proc/" + process + "/status");
    const QByteArray text = status.open(QFile::ReadOnly) ? status.readAll() : QByteArray();
    return text.mid(text.indexOf('\n' + name + ':')).simplified().split(' ').value(1);
}

// Climbs from parent to parent until it meets this process. It gives up at parent 1 or 0, and 0 is
// also what a vanished process yields, so the recursion ends.
bool isBelowThisProcess(const QString& process)
{
    const QString parent = statusField(process, "PPid");
    return parent.toInt() == QCoreApplication::applicationPid() || (parent.toInt() > 1 && isBelowThisProcess(parent));
}

/// The processes that draw a page. They keep the command line of the engine's standing processes, from which they
/// are forked, but unlike those they run threads.
QList<int> renderers()
{
    QList<int> found;
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        if (statusField(process, "Threads").toInt() > 1 && isBelowThisProcess(process))
            found.append(process.toInt());
    }
    return found;
}

} // namespace

// Record 100 lies at 49 + 100 / 100 = 50 degrees, its neighbour at 49.99 and record 150 at 50.5,
// so a tolerance of 0.005 tells them apart.
TEST_F(MapPageTest, MarksTheFirstHundredAndCentresOnTheLastOfThem)
{
    Record::Items records;
    for (int id = 1; id <= 150; ++id)
        records.push_back(listing(id, 49 + id / 100.0, 30.5));
    // The second round must replace the first one's markers, not add to them, and use no second
    // web view.
    for (int load = 0; load < 2; ++load) {
        show(records);
        EXPECT_EQ(page.evaluate("clusterer.group.getLayers().length").integer(), 100);
        EXPECT_NEAR(page.evaluate("map.leaflet.getCenter().lat").number(), 50, 0.005);
        EXPECT_EQ(page.evaluate("map.leaflet.getZoom()").integer(), 8);
    }
    EXPECT_EQ(all<WebView>().size(), 1);
}

TEST_F(MapPageTest, EveryMarkerReportsItsOwnListingWhateverItsRecordHolds)
{
    const QStringList addresses{"Main Street",
                                "Main Street #2",
                                "Main Street",
                                "100% of O'Brien's \"loft\" %E0 \\",
                                "');window.broken=true;//",
                                QString::fromUtf16(u"a\r\nb\u2028c\u2029d\t</script>🏠"),
                                ""};
    // Only the first of these gets a marker: its latitude is text but a number. The others have a
    // script, nothing, "nan" and an impossible 500 degrees for a coordinate.
    Record::Items records{Record::object({{"id", 100}, {"coords_y", "50.5"}, {"coords_x", 30}}),
                          listing(200, "1);window.broken=true;(1", 30), listing(201, {}, {}), listing(202, 50, "nan"),
                          listing(203, 500, 30)};
    for (int i = 0; i < addresses.size(); ++i)
        records.push_back(listing(i + 1, 50, 30 + i, addresses[i]));
    show(records);

    // An unknown marker and a text that is not JSON come first and must not disturb the real
    // touches. Leaflet's fire() returns the marker itself, and the negation makes a plain boolean
    // of it for the way back.
    const auto touchAll = [this] {
        page.evaluate(R"(['{"type":"MARKER_TOUCH", "markerId":"nobody"}', 'not JSON'].map(postToApplication))");
        page.evaluate("clusterer.group.getLayers().map(marker => !marker.fire('click'))");
    };
    EXPECT_THAT(idsTouched(touchAll, 8), ElementsAre(1, 2, 3, 4, 5, 6, 7, 100));
    EXPECT_FALSE(page.evaluate("'broken' in window").isTruthy());
    // The names reach the page whole, and in nothing that an engine could read as the end of a line.
    for (const QString& address : addresses)
        EXPECT_THAT(HTMLBuilder::scriptString(address).toStdString(), testing::MatchesRegex("'[ -~]*'"));
}

TEST_F(MapPageTest, MarkersOnOneSpotCanEachBeReachedByFingerAndMouse)
{
    show({listing(1, 50, 30), listing(2, 50, 30)});
    ASSERT_EQ(page.clusters().size(), 1);
    tapAt(page.clusters().front());
    waitUntil([this] { return page.markers().size() == 2; });

    // Positions are read once, after the cluster has opened, so the mouse click relies on the tap
    // before it leaving the pins in place.
    const auto pins = page.markers();
    const auto first = idsTouched([&] { tapAt(pins[0]); }, 1);
    const auto second = idsTouched([&] { QTest::mouseClick(&stage(), Qt::LeftButton, {}, pins[1].toPoint()); }, 1);
    EXPECT_THAT((std::array{first.at(0), second.at(0)}), testing::UnorderedElementsAre(1, 2));
}

TEST_F(MapPageTest, NamesTheApplicationToTheTileServerAndKeepsItsTiles)
{
    show({listing(1, 50, 30)});
    EXPECT_TRUE(page.evaluate("navigator.userAgent").text().endsWith(" Domivo/" + settings.version));
    map().destroyMap();
    show({listing(1, 50, 30)});
    // At zoom 8 the world is 256 tiles wide, so longitude 30 falls in column (30 + 180) / 360 *
    // 256 = 149. One request for two page loads means that the second took the tile from the
    // cache.
    EXPECT_EQ(requests("GET", "/tiles/8/149/86.png").size(), 1);
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/web/http");
    EXPECT_TRUE(cache.exists() && !cache.isEmpty());
}

TEST_F(MapPageTest, ThePageHasNoWayOutButItsMessages)
{
    show({listing(1, 50, 30)});
    EXPECT_FALSE(page.evaluate("'qt' in window || 'QWebChannel' in window").isTruthy());

    // The trailing 0 gives the script a plain result, as click() has none.
    page.evaluate("(Object.assign(document.createElement('a'), {href: '" + settings.siteAddress +
                  "/away'}).click(), 0)");
    EXPECT_EQ(page.markers().size(), 1);
    EXPECT_TRUE(requests("GET", "/away").empty());
}

TEST_F(MapPageTest, LoadsAKeyedServiceFromTheSettings)
{
    settings.mapAssets = "https://assets.example/map";
    settings.mapScript = "https://maps.example/api?v=3";
    settings.mapKey = "secret";
    const std::string html = HTMLBuilder(settings).getSizedMap().toStdString();
    // The expression also fixes the order: bridge, service script, cluster script. The key follows
    // an ampersand because the address already has a query, and it is escaped for the HTML
    // attribute.
    EXPECT_THAT(html,
                testing::ContainsRegex(R"(href="https://assets.example/map/".*"bridge.js".*)"
                                       R"("https://maps.example/api\?v=3&amp;key=secret".*"markerclusterer.js")"));
    EXPECT_THAT(html, testing::Not(testing::HasSubstr("leaflet")));
}

TEST_F(MapPageTest, AMissingOrCrashedEngineLeavesTheRestWorking)
{
    const auto expectFailure = [this] {
        waitForPopup(AN_ERROR_OCCURED());
        EXPECT_FALSE(map().isMapCreated());
        pick("regionSelector", "Киевская область");
        tap("currentLocationBtn");
        EXPECT_TRUE(shows<SearchView>());
    };
    launch({.createWebView = [](const QString&) { return nullptr; }});
    openMapSearch();
    expectFailure();

    launch();
    openMapSearch();
    // Without this wait there might be no renderer to kill yet.
    page.ready();
    for (const int renderer : renderers())
        kill(renderer, SIGKILL);
    expectFailure();
}

TEST_F(MapPageTest, OpeningAndClosingLeavesNoProcessAndNoMemoryBehind)
{
    launch();
    openFromMenu(FOR_SALE());
    const auto residentMegabytesAfter = [this](int visits) {
        for (int visit = 0; visit < visits; ++visit) {
            tap("currentLocationBtn");
            EXPECT_FALSE(page.ready().isLoading());
            // Proves that renderers() does find the engine's processes, without which the wait for
            // none below would mean nothing.
            EXPECT_FALSE(renderers().empty());
            tap("currentLocationBtn");
        }
        waitUntil([] { return renderers().empty(); });
        // The kernel gives VmRSS in kB, so 204800 becomes 200.
        return statusField("self", "VmRSS").toInt() / 1024;
    };
    // Ten visits first let one-time allocations and caches settle, so that the difference shows
    // only what the next twenty add.
    [[maybe_unused]] const int warm = residentMegabytesAfter(10);
    [[maybe_unused]] const int growth = residentMegabytesAfter(20) - warm;
    // The sanitizer holds freed memory back on purpose.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(growth, 30);
#endif
}
