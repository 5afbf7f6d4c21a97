/*
 * Loads the markers of a deal type when the screen opens, while the keyword search runs beside it
 * and can lead on to the map results. Both write their answer to `ResultsModel::mapResults`. The
 * map makes room for the picker as it opens and returns to its place with the picker's answer.
 * When the view goes, the map is destroyed unless a search has found something.
 */
#include "mediators/MapSearchMediator.h"

#include "controllers/MapController.h"
#include "controllers/PopupsController.h"
#include "events/FilterValuesChange.h"
#include "mediators/HeaderMediator.h"
#include "models/ResultsModel.h"
#include "utils/MapRectangles.h"

MapSearchMediator::MapSearchMediator()
    : keywords_(listeners, {.screen = Screen::MapSearchView,
                            .pickerAnswer = FilterValuesChange::MAP_SEARCH_VALUE_CHANGE,
                            .path = Constants::MAP_RESULTS_URL,
                            .variables = {{"page_size", "1000000"}},
                            .answer = &ResultsModel::mapResults,
                            .resultsScreen = Screen::MapResultsView})
{
}

void MapSearchMediator::viewAdded(MapSearchView& view)
{
    analytics->logPage("MapSearchPage");
    gameModel->previousView = TextConstants::SEARCH();
    gameModel->previousHasMap = true;
    // The mediator serves more than one visit, so a hand-over from the last one must not keep this
    // visit's map alive.
    handsMapOver_ = false;

    card_.attach(view);
    keywords_.attach(view, header_->headerTitleSearch());
    // Each answer overwrites the flag: a search that finds nothing after one that did makes
    // `viewRemoved` destroy the map again.
    keywords_.answered.listen(listeners, [this](bool found) { handsMapOver_ = found; });
    keywords_.places.opening.listen(listeners, [this] { map_->tweenTo(MapRectangles().drum); });
    dispatcher->listen(FilterValuesChange::MAP_SEARCH_VALUE_CHANGE, listeners,
                       [this] { map_->tweenTo(MapRectangles().search); });
    loadMarkers();
}

void MapSearchMediator::viewRemoved()
{
    if (!handsMapOver_)
        map_->destroyMap();
}

void MapSearchMediator::loadMarkers()
{
    // This first load asks for at most 1000 listings a page, unlike the keyword search with its
    // 1000000.
    UrlVariables variables{{"page_size", "1000"}, {"radius", "50"}};
    keywords_.addDealType(variables);

    const auto show = [this](const Record& page) {
        results_->mapResults = page;
        map_->addMarkers(page["results"]);
        // The user may have opened the picker meanwhile, and the map must not cover it.
        map_->createMap(Inject<PopupsController>()->isDrumShown ? MapRectangles().drum : MapRectangles().search);
    };
    popups->loading(listeners, TextConstants::LOADING());
    portal->get(Constants::MAP_RESULTS_URL).withQuery(variables).withFormat().send(listeners, show, [this] {
        popups->info(TextConstants::SEARCHING_FAILED());
    });
}
