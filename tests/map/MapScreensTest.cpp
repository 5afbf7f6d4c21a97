/*
 * Walks the map through the application's screens by taps and keys, and checks where it stands,
 * which requests it causes and when it is destroyed. The screens share one map controller, so
 * several tests follow the same map from search to results, or see it go and come back. Faults
 * injected into the test server fail an answer or hold it until it is released, which makes late
 * and broken replies repeatable. Expected frames are in points on a screen 480 wide and 800 high.
 */
#include "map/MapTest.h"

#include "events/PopUpEvent.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/DetailsModel.h"
#include "models/GameModel.h"
#include "models/ResultsModel.h"
#include "models/constants/C_PopupMessageType.h"
#include "platform/controls/Label.h"
#include "platform/controls/WebView.h"
#include "platform/display/Image.h"
#include "support/HeldTimer.h"
#include "support/Sanitizer.h"
#include "utils/Metrics.h"
#include "views/DetailsView.h"
#include "views/ListScreens.h"
#include "views/MapResultsView.h"
#include "views/SearchView.h"

#include <QTest>

using namespace TextConstants;
using Kind = portal::Fault::Kind;
using Query = std::multimap<std::string, std::string>;

TEST_F(MapTest, MapSearchShowsCardsAndMakesRoomForThePicker)
{
    keepThreeListings();
    launch();
    openFromMenu(FOR_SALE());
    pick("regionSelector", "Одесская область");
    tap("currentLocationBtn");
    EXPECT_EQ(find("currentLocationBtn").accessibleName(), BACK());
    const QRectF underRows(0, 318, 480, 482);
    EXPECT_EQ(page.ready().frame(), underRows);
    EXPECT_EQ(requests("GET", "on-map").at(0).query,
              (Query{{"page_size", "1000"}, {"deal_type", "sale"}, {"radius", "50"}, {"format", "json"}}));

    std::set<qint64> ids;
    // A pin is just a position, so each one is tapped to learn its listing from the card. The set
    // makes the order of the pins irrelevant.
    for (const QPointF pin : page.markers())
        ids.insert(tapMarker(pin));
    EXPECT_EQ(ids, (std::set<qint64>{1, 2, 3}));
    // On this screen a tap on the card leaves the title as it is, while on the results screen it
    // opens the details. A tap on the bare map then removes the card.
    tap(waitFor<MapPropertyItem>());
    EXPECT_EQ(title(), FOR_SALE());
    tapAt({240, 700});
    waitUntil([this] { return !shows<MapPropertyItem>(); });

    // While the picker is open the map ends at 80 + 468 = 548, which leaves the lower 252 points
    // free. Back closes the picker and restores the frame.
    tap("regionSelector");
    EXPECT_EQ(page.ready().frame(), QRectF(0, 80, 480, 468));
    back();
    EXPECT_EQ(page.ready().frame(), underRows);

    // The region of the screen before is not searched, and a search that finds nothing leaves the markers.
    fill("searchBarInput", "нигде\n");
    waitForPopup(PopUpEvent::NO_RESULTS_FOUND());
    EXPECT_EQ(requests("GET", "on-map").back().query,
              (Query{{"page_size", "1000000"}, {"search", "нигде"}, {"deal_type", "sale"}, {"format", "json"}}));
    EXPECT_EQ(page.markers().size(), 3);
    waitForNoPopup();

    back();
    EXPECT_TRUE(shows<SearchView>());
    EXPECT_FALSE(map().isMapCreated());
}

TEST_F(MapTest, MapSearchWorksWithoutItsEntryAnswer)
{
    // Status 200 with the JSON text null makes the content fail and not the transfer.
    server.inject({.kind = Kind::Answer, .targetContains = "on-map", .status = 200, .body = "null"});
    launch();
    openMapSearch();
    waitForPopup(SEARCHING_FAILED());
    EXPECT_FALSE(map().isMapCreated());

    // The failed entry search must not block the next one, which finds its listings and creates
    // the map on the results screen.
    pick("regionSelector", "Киевская область");
    pick("citySelector", "Киев");
    waitFor<MapResultsView>();
    EXPECT_EQ(page.ready().frame(), QRectF(0, 160, 480, 560));
    EXPECT_EQ(title(), FOR_SALE_RESULTS());
    EXPECT_EQ(find<Label>("countLine").text(), "Киев | " + get<ResultsModel>().mapResults["count"].text());
}

TEST_F(MapTest, ALateMapLeavesRoomForThePicker)
{
    launch();
    server.inject({.kind = Kind::Hold, .targetContains = "on-map"});
    openMapSearch();
    // The request has to be held before the picker opens, so that the map is created only
    // afterwards and must fit in at once.
    waitUntil([this] { return server.heldRequests() == 1; });
    get<Popups>().hide();
    tap("regionSelector");
    server.release();
    EXPECT_LE(find("map").bottom(), find("drumPickerContainer").y());
}

TEST_F(MapTest, PopupsStandAboveTheMapWhereverItIs)
{
    const auto expectAboveMap = [this] {
        // Measured at rest, since the popup and the map may both still be moving.
        waitUntil([this] { return !get<FrameLoop>().isTweening(); });
        for (const char* name : {"popupText", "busyIndicator"}) {
            // Children may reach beyond their parent, so the box joins both areas before it is
            // compared in scene coordinates.
            const QRectF box = find(name).mapRectToScene(find(name).childrenRect() | find(name).bounds());
            EXPECT_GE(box.top(), 0) << name;
            EXPECT_LE(box.bottom(), find("map").y()) << name;
        }
    };
    launch();
    openMapSearch();
    page.ready();

    // This popup comes while the map is still on its way back from the picker.
    server.inject({.kind = Kind::Hold, .targetContains = "locality"});
    pick("regionSelector", "Киевская область");
    expectAboveMap();
    // With the map's top at 318 the popup has room and stands lower than 100. When the map then
    // moves up to 160, the popup has to make way.
    EXPECT_GT(find("popupText").y(), 100);
    map().tweenTo({0, 160, 480, 560});
    expectAboveMap();
}

// A popup that waits for an answer comes over the details map, whose sign-in failed a while ago, say. The map
// would leave it no room, and Back cannot close it.
TEST_F(MapTest, APopupThatAsksHidesTheMapUntilItIsAnswered)
{
    keepThreeListings();
    launch();
    openMapSearch();
    tap("searchButton");
    waitFor<MapResultsView>();
    tapMarker(page.markers().at(0));
    page.ready();
    tap(waitFor<MapPropertyItem>());
    ASSERT_EQ(title(), DETAILS());
    tap("mapBtn");
    page.ready();
    ASSERT_EQ(title(), DETAILS_MAP());

    // Shown directly, which spares the test a sign-in that really fails.
    get<Popups>().show({MUST_BE_LOGGED_IN(), C_PopupMessageType::LOGIN});
    // The map is only taken off the stage and not destroyed, so it can return as it was once the
    // popup is answered.
    EXPECT_TRUE(map().isMapCreated());
    EXPECT_FALSE(has("map"));
    tap("cancelLogInButton");
    waitForNoPopup();
    EXPECT_TRUE(has("map"));

    // A message only moves above it.
    get<Popups>().info(SEARCHING_FAILED());
    EXPECT_TRUE(has("map"));
    EXPECT_LE(find("popupText").mapRectToScene(find("popupText").bounds()).bottom(), find("map").y());
}

TEST_F(MapTest, TheMapSlidesWithTheMenuAndATapOnItClosesTheMenu)
{
    launch();
    openMapSearch();
    page.ready();
    tap("mainMenuBtn");
    // The map keeps 480 - 360 = 120 points in sight beside the menu, and the tap at 420 lands on
    // them.
    EXPECT_EQ(page.ready().x(), 360);
    tapAt({420, 600});
    EXPECT_EQ(page.ready().x(), 0);
    EXPECT_FALSE(has("menu"));

    openFromMenu(ABOUT());
    EXPECT_FALSE(shows<WebView>());
}

TEST_F(MapTest, ATouchOnTheMapWakesTheStoppedFrameLoop)
{
    launch();
    openMapSearch();
    page.ready();
    advance(Constants::INACTIVE_TIMER + 1s);
    // Had the loop not stopped by now, finding it running after the tap would prove nothing.
    ASSERT_FALSE(get<FrameLoop>().isRunning());
    tapAt({240, 700});
    EXPECT_TRUE(get<FrameLoop>().isRunning());
}

TEST_F(MapTest, MapResultsLeadToTheListsAndTheFiltersAndBack)
{
    keepThreeListings();
    launch();
    openMapSearch();
    // A QPointer becomes null when its view is deleted, so a new view at the same address could
    // not pass for the old one below.
    const QPointer view = &page.ready();
    tap("searchButton");
    waitFor<MapResultsView>();
    EXPECT_EQ(&page.ready(), view.data());

    // One failure is meant for the card and one for the list, so the second tap on listViewButton
    // succeeds.
    server.inject({.kind = Kind::Answer, .targetContains = "/properties/", .times = 2});
    tapAt(page.markers().at(0));
    waitForPopup(SEARCHING_FAILED());
    EXPECT_FALSE(shows<MapPropertyItem>());
    waitForNoPopup();
    tap("listViewButton");
    waitForPopup(SEARCHING_FAILED());

    tap("listViewButton");
    waitFor<ListResultsView>();
    EXPECT_EQ(get<ResultsModel>().resultsObject["count"].integer(), 3);
    EXPECT_FALSE(map().isMapCreated());
    tap("mapButton");
    waitFor<MapResultsView>();
    tap("normalViewButton");
    waitFor<ResultsView>();
    back();

    tap("filtersButton");
    // Both must be false: the filters open here without their tab bar, and the map is gone until
    // Back creates it again with its three markers.
    EXPECT_FALSE(has("filtersTabBar") || map().isMapCreated());
    back();
    EXPECT_EQ(title(), FOR_SALE_RESULTS());
    EXPECT_EQ(page.markers().size(), 3);
}

TEST_F(MapTest, TheCountLineTellsWhenThereMayBeMore)
{
    launch();
    // Exact counts end at 9999, and from 10,000 on the line gets a plus sign. For 0 the model is
    // left untouched. The records are empty and have no coordinates, so no marker appears in the
    // end.
    for (const auto& [points, line] : {std::pair(0, "0"), {9999, "9999"}, {10'000, "10000+"}}) {
        if (points > 0)
            get<ResultsModel>().mapResults = Record::object({{"results", Record::list(Record::Items(points))}});
        get<Navigator>().open(Screen::MapResultsView);
        EXPECT_EQ(find<Label>("countLine").text(), line);
    }
    EXPECT_TRUE(page.markers().empty());
}

TEST_F(MapTest, ALateCardDoesNotReplaceThatOfTheMarkerTappedSince)
{
    keepThreeListings();
    launch();
    openMapSearch();
    const auto pins = page.markers();
    server.inject({.kind = Kind::Hold, .targetContains = "/properties/"});
    tapAt(pins.at(0));
    // Waiting here makes sure that the held request is the first pin's, so the second pin's card
    // arrives before it.
    waitUntil([this] { return server.heldRequests() == 1; });
    const qint64 id = tapMarker(pins.at(1));
    server.release();
    // Gives the late answer time to do harm before the cards are counted.
    settle();
    EXPECT_EQ(all<MapPropertyItem>().size(), 1);
    EXPECT_EQ(waitFor<MapPropertyItem>().propertyVO.data["id"].integer(), id);
}

TEST_F(MapTest, FromAMarkerToTheDetailsAndTheirMapAndBack)
{
    keepThreeListings();
    // These rows make user 3 the owner of the three listings and have user 1 save them. The
    // details below then offer deleteBtn in place of savePropertyBtn.
    server.execute("UPDATE listings SET owner_id = 3 WHERE id <= 3;"
                   "INSERT INTO saved_listings (user_id, listing_id) VALUES (1, 1), (1, 2), (1, 3)");
    launchSignedIn();
    openMapSearch();
    tap("searchButton");
    waitFor<MapResultsView>();
    const qint64 id = tapMarker(page.markers().at(0));
    // With a card the map's top moves from 160 to 361, while its lower edge stays at 361 + 359 =
    // 720.
    EXPECT_EQ(page.ready().frame(), QRectF(0, 361, 480, 359));

    tap(waitFor<MapPropertyItem>());
    EXPECT_EQ(title(), DETAILS());
    EXPECT_EQ(get<DetailsModel>().currentProperty["id"].integer(), id);
    EXPECT_TRUE(has("deleteBtn") && !has("savePropertyBtn"));
    EXPECT_FALSE(map().isMapCreated());

    // The screen underneath does not hear this map.
    tap("mapBtn");
    EXPECT_EQ(title(), DETAILS_MAP());
    ASSERT_EQ(page.markers().size(), 1);
    tapAt(page.markers().front());
    // Fires the click in the page as well, so the check does not hang on the tap having hit the
    // pin.
    page.evaluate("clusterer.group.getLayers().map(marker => !marker.fire('click'))");
    EXPECT_EQ(page.ready().frame(), QRectF(0, 80, 480, 720));
    EXPECT_FALSE(shows<MapPropertyItem>());

    // This is a copy, compared after Back. The details map is no entry of its own on the stack, so
    // the first Back only closes the map and the second one leaves the details.
    const auto stack = get<GameModel>().viewsStack;
    back();
    EXPECT_EQ(get<GameModel>().viewsStack, stack);
    EXPECT_TRUE(shows<DetailsView>());
    EXPECT_FALSE(map().isMapCreated());
    back();
    EXPECT_EQ(title(), FOR_SALE_RESULTS());
    EXPECT_EQ(page.ready().frame(), QRectF(0, 160, 480, 560));
    EXPECT_NE(tapMarker(page.markers().at(1)), id);
    back();
    EXPECT_TRUE(shows<SearchView>());
}

TEST_F(MapTest, ACardWithoutAUsablePhotoShowsThePlaceholder)
{
    keepThreeListings();
    // Listing 1 has no photo at all and those of the others are answered with 404, which covers
    // both ways to the placeholder.
    server.execute("DELETE FROM photos WHERE listing_id = 1");
    server.inject({.kind = Kind::Answer, .targetContains = "/photos/", .times = -1, .status = 404});
    launch();
    openMapSearch();
    for (const QPointF pin : page.markers()) {
        tapMarker(pin);
        settle();
        EXPECT_EQ(all<Image>(&waitFor<MapPropertyItem>()).at(0)->pictureName(), Constants::NO_IMAGE);
        EXPECT_FALSE(has("busyIndicator"));
    }
}

TEST_F(MapTest, MarkersOfListingsWithLongAddressesTakeLessThanAFrame)
{
    launch();
    // The letter takes two bytes in UTF-8, so half as many characters fill the limit.
    const QString address(static_cast<qsizetype>(Record::MAX_TEXT_BYTES) / 2, u'ж');
    Record listings = Record::list();
    // Markers form a grid of ten columns, 0.1 degrees apart: number 37 lies at longitude 30.7 and
    // latitude 50.3.
    for (int i = 0; i < MapController::MAX_MARKERS; ++i)
        listings.append(Record::object({{"id", i + 1},
                                        {"coords_x", 30 + 0.1 * (i % 10)},
                                        {"coords_y", 50 + 0.1 * std::floor(i / 10.0)},
                                        {"address", address},
                                        {"description", ""}}));
    map().addMarkers(listings);
    map().createMap(Metrics().belowHeader);
    bool loaded = false;
    ListenerSet owner;
    find<WebView>("map").loaded.listen(owner, [&] { loaded = true; });
    qint64 longest = 0;
    for (const Duration start = clock().now(); !loaded;) {
        // Ends the test if the page never reports that it has loaded.
        ASSERT_LT(clock().now() - start, 60s);
        // The sleep leaves the engine time to work and stays outside the timer, which measures a
        // single step of the application.
        QTest::qSleep(1);
        HeldTimer timer;
        step(16ms);
        longest = std::max(longest, timer.nsecsElapsed());
    }
    page.ready();
    // Close markers may be drawn as clusters, so either kind will do.
    EXPECT_FALSE(page.markers().empty() && page.clusters().empty());
    if (!IS_SANITIZED) {
        EXPECT_LT(longest, MOST_TURN_NS);
    }
}

TEST_F(MapTest, TheMapNeverHoldsTheKeyboardFocusHoweverTabsAndTouchesCome)
{
    launch();
    openMapSearch();
    page.ready();
    // Looked up in the native layer and kept for all rounds, since the map is not created again
    // here.
    const WebView& map = *all<WebView>(&stage().nativeLayer()).front();
    const auto focusIsInMap = [&] {
        const QQuickItem* focused = stage().activeFocusItem();
        // No item may have the focus at all, hence the null check. What counts is an item inside
        // the web view, such as the engine's own.
        return focused && map.isAncestorOf(focused);
    };
    // A touch on the page would hand the focus to the engine, whose own Tab hand-off then runs.
    for (int round = 0; round < 200; ++round) {
        if (round % 10 == 0)
            tapAt({240, 600});
        // Every third key goes backwards, 67 of 200, so the focus still moves forward overall and
        // passes through the items in both directions.
        key(round % 3 == 0 ? Qt::Key_Backtab : Qt::Key_Tab);
        // A hand-off of the focus may come a turn later than the key, so a frame passes before the
        // check.
        step(16ms);
        ASSERT_FALSE(focusIsInMap()) << round;
    }
}
