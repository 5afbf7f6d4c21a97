/*
 * Shows the markers of the last map search and moves the map aside while a marker's card is open.
 * A tap on the card stores its listing, takes the map down and asks for the details; the event
 * that closes the details brings map and card listener back through `showMap`. The footer leads to
 * the filters, or repeats the search as a list before it opens a list screen.
 */
#include "mediators/MapResultsMediator.h"

#include "controllers/MapController.h"
#include "customComponents/MapPropertyItem.h"
#include "customComponents/ResultsFooter.h"
#include "events/MapEvent.h"
#include "mediators/HeaderMediator.h"
#include "models/DetailsModel.h"
#include "models/FiltersModel.h"
#include "models/RequstModel.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "utils/MapRectangles.h"

void MapResultsMediator::viewAdded(MapResultsView& view)
{
    analytics->logPage("MapResultsPage");
    gameModel->previousView = TextConstants::RESULTS();
    gameModel->previousHasMap = true;
    restoreTitle();

    // `MarkerCard` fires true once a card has arrived, not at the tap, so the map gives way only
    // when there is something to show.
    card_.shownChanged.listen(
        listeners, [this](bool shown) { map_->tweenTo(shown ? MapRectangles().card : MapRectangles().results); });
    view.events().listen(MapEvent::MAP_PROPERTY_SELECTED, listeners,
                         [this](const MapPropertyItem* card) { openDetails(card->propertyVO.data); });
    dispatcher->listen(MapEvent::HIDE_MAP, listeners, [this] { hideMap(); });
    dispatcher->listen(PopUpEvent::DESTROY_DETAILS_COMPONENT_AND_SHOW_MAP, listeners, [this] { showMap(); });
    listeners.onTap(view.footer->filtersButton, [this] { openFilters(); });
    listeners.onTap(view.footer->normalViewButton, [this] { openList(Screen::ResultsView); });
    listeners.onTap(view.footer->listViewButton, [this] { openList(Screen::ListResultsView); });
    showMap();
}

void MapResultsMediator::viewRemoved()
{
    // `hideMap` leaves the markers in place, since `showMap` sets them anew; the end of the visit
    // empties them too.
    map_->addMarkers({});
    map_->destroyMap();
}

// The screen keeps the title of the search that leads to it, but Back leads here from under any title.
void MapResultsMediator::restoreTitle()
{
    // A title that is some deal type's results or filters title is kept. Any other, such as the
    // one that `openDetails` sets, gives way to the results title of the chosen deal type, or of
    // the first in `DealType::ALL` if none is chosen.
    const QString title = header_->headerTitleSearch();
    if (DealType::byText(&DealType::resultsTitle, title) || DealType::byText(&DealType::filtersTitle, title))
        return;
    const DealType* deal = search_->dealType();
    navigator->setTitle((deal ? *deal : DealType::ALL.front()).resultsTitle());
}

void MapResultsMediator::showMap()
{
    card_.attach(*currentView());
    map_->addMarkers(results_->mapResults["results"]);
    map_->createMap(MapRectangles().results);
}

void MapResultsMediator::hideMap()
{
    // Detaching also drops a card that is still being fetched, which could otherwise appear over
    // the details.
    card_.detach();
    map_->destroyMap();
}

void MapResultsMediator::openDetails(const Record& listing)
{
    *details_ = {.currentProperty = listing, .isComingFromMap = true};
    card_.remove();
    // A listing with this field opens no details: its card goes and the map stays.
    if (listing.has("missing_property"))
        return;

    // A list that arrived now would change the screen under the details.
    listRequest_.clear();
    results_->nextResultsObject = {};
    // Heard by this mediator's own listener, which runs `hideMap`, so the map is gone before the
    // details are asked for.
    dispatcher->dispatch(MapEvent::HIDE_MAP);
    navigator->setTitle(TextConstants::DETAILS());
    dispatcher->dispatch(PopUpEvent::SHOW_DETAILS_COMPONENT);
}

void MapResultsMediator::openFilters()
{
    filters_->refineFrom("MapView");
    navigator->open(Screen::FiltersView, TextConstants::FILTERS());
}

void MapResultsMediator::openList(Screen list)
{
    const auto open = [this, list](const Record& page) {
        results_->resultsObject = page;
        navigator->open(list);
    };
    // The last tap wins: with one list still on its way, a tap on the other list's button drops
    // the first request, and just one screen opens.
    listRequest_.clear();
    portal->get(Constants::DATABASE_PROPERIES_URL).withQuery(request_->urlVariables).send(listRequest_, open, [this] {
        popups->info(TextConstants::SEARCHING_FAILED());
    });
}
