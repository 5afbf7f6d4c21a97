/*
 * Answers the request for the details map by putting its view on the popup layer, and gives each
 * visit a map with the current property as its one marker. The map is destroyed when the view
 * goes.
 */
#include "mediators/MapDetailsMediator.h"

#include "controllers/MapController.h"
#include "models/DetailsModel.h"
#include "platform/display/LayerManager.h"
#include "utils/MapRectangles.h"

void MapDetailsMediator::postConstruct()
{
    // Bound to `lifetime` instead of `listeners`, because the event comes before there is a view
    // to visit.
    dispatcher->listen(PopUpEvent::SHOW_DETAILS_MAP, lifetime, [this] {
        navigator->setTitle(TextConstants::DETAILS_MAP());
        popupLayer_->setView<MapDetailsView>();
    });
}

void MapDetailsMediator::viewAdded(MapDetailsView& view)
{
    analytics->logPage("MapPropertyDetailsPage");
    dispatcher->listen(PopUpEvent::DESTROY_DETAILS_MAP, listeners, [&view] { view.dispose(); });
    map_->addMarkers(Record::list({details_->currentProperty}));
    map_->destroyMap();
    map_->createMap(MapRectangles().details);
}

void MapDetailsMediator::viewRemoved()
{
    map_->destroyMap();
}
