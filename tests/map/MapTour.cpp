/*
 * Walks the map screens in one run, from the bare search to a listing's details, and takes a named
 * snapshot at each stop. Each step acts on the screen that the step before it left, so the order
 * cannot change.
 */
#include "map/MapTest.h"

#include "events/PopUpEvent.h"

using namespace TextConstants;

TEST_P(Tour, Map)
{
    MapPage page(*this);
    const auto shoot = [&](const QString& name) {
        page.ready();
        snapshot(name);
    };
    launch();
    useLanguage();
    openFromMenu(FOR_SALE());
    tap("currentLocationBtn");
    shoot("map-search");
    tap("mainMenuBtn");
    shoot("map-menu");
    tap("mainMenuBtn");
    fill("searchBarInput", "нигде\n");
    waitForPopup(PopUpEvent::NO_RESULTS_FOUND());
    shoot("map-popup");
    waitForNoPopup();
    fill("searchBarInput", "");
    tap("regionSelector");
    shoot("map-picker");
    tapRow("singleColumnList", "Киевская область");
    // The fault must be set before the tap that sends the request. The held reply keeps the
    // loading state on screen until release().
    server.inject({.kind = portal::Fault::Kind::Hold, .targetContains = "locality"});
    tap("drumOkButton");
    waitUntil([this] { return server.heldRequests() == 1 && !get<FrameLoop>().isTweening(); });
    snapshot("map-loading");
    server.release();
    tap("searchButton");
    shoot("map-results");

    // A tap on a cluster brings its listings apart, so this goes on until a marker stands alone.
    while (page.markers().empty())
        tapAt(page.clusters().at(0));
    tapAt(page.markers().front());
    waitFor<MapPropertyItem>();
    shoot("map-card");
    tap(waitFor<MapPropertyItem>());
    tap("mapBtn");
    shoot("map-details");
}
