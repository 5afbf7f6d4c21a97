#pragma once

#include "mediators/KeywordSearch.h"
#include "mediators/MarkerCard.h"
#include "mediators/ScreenMediator.h"
#include "views/MapSearchView.h"

class HeaderMediator;
class MapController;

/// Shows the listings of a deal type on the map, and searches by keyword and place for the map results.
class MapSearchMediator : public ScreenMediator<MapSearchView> {
public:
    MapSearchMediator();

private:
    void viewAdded(MapSearchView& view) override;
    void viewRemoved() override;
    void loadMarkers();

    Inject<MapController> map_;
    Inject<ResultsModel> results_;
    Inject<HeaderMediator> header_;
    KeywordSearch keywords_;
    MarkerCard card_{listeners};
    /// The map results take the web view over, which spares them the start of another.
    bool handsMapOver_ = false;
};
