#pragma once

#include "mediators/ScreenMediator.h"
#include "views/MapDetailsView.h"

class LayerManager;
class MapController;
struct DetailsModel;

/// Shows the listing of the details on the map, in the details' place.
class MapDetailsMediator : public ScreenMediator<MapDetailsView> {
private:
    void postConstruct() override;
    void viewAdded(MapDetailsView& view) override;
    void viewRemoved() override;

    Inject<LayerManager> popupLayer_{Constants::POP_UP_CONTAINER};
    Inject<MapController> map_;
    Inject<DetailsModel> details_;
};
