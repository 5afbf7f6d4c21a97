/*
 * Declares the mediator that ties the map, the card of a tapped marker and the way to the list
 * screens together for one visit.
 */
#pragma once

#include "mediators/MarkerCard.h"
#include "mediators/ScreenMediator.h"
#include "views/MapResultsView.h"

class FiltersModel;
class HeaderMediator;
class MapController;
class SearchModel;
struct DetailsModel;
struct RequstModel;
struct ResultsModel;

/// Shows what a search found on the map, and leads from a marker's card to the details.
class MapResultsMediator : public ScreenMediator<MapResultsView> {
private:
    void viewAdded(MapResultsView& view) override;
    void viewRemoved() override;
    void restoreTitle();
    void showMap();
    void hideMap();
    void openDetails(const Record& listing);
    void openFilters();
    void openList(Screen list);

    Inject<MapController> map_;
    Inject<HeaderMediator> header_;
    Inject<FiltersModel> filters_;
    Inject<SearchModel> search_;
    Inject<RequstModel> request_;
    Inject<ResultsModel> results_;
    Inject<DetailsModel> details_;
    MarkerCard card_{listeners};
    // Holds the request for a list page apart from the other listeners, so that a new choice or
    // the opening of the details can drop it without ending the visit.
    ListenerSet listRequest_{&listeners};
};
