/*
 * Fetches the listing of a touched marker and puts its card on the view. `shown_` holds first the
 * request and then the clean-up of the card, so clearing it serves both stages, and a new touch
 * replaces whatever the last one started.
 */
#include "mediators/MarkerCard.h"

#include "Constants.h"
#include "customComponents/MapPropertyItem.h"
#include "events/GameEvent.h"
#include "events/MapEvent.h"
#include "flows/Popups.h"
#include "platform/display/Stage.h"

void MarkerCard::attach(Sprite& view)
{
    detach();
    dispatcher_->listen(MapEvent::MAP_TOUCH, taps_, [this] { remove(); });
    dispatcher_->listen(MapEvent::MARKER_TOUCH, taps_, [this, &view](const MapMarkerVO& marker) {
        remove();
        fetch(view, marker.id);
    });
}

void MarkerCard::fetch(Sprite& view, qint64 id)
{
    const auto show = [this, &view](const Record& listing) {
        stage_->displayList().events().dispatch(GameEvent::ACTIVATE_ORVANE);
        // The clean-up is bound before true is fired, so each true is followed by a false when the
        // set is cleared. The `QPointer` is null if the view has already deleted the card.
        shown_.bind([this, card = QPointer(view.add<MapPropertyItem>(PropertyVO{listing}))] {
            if (card)
                card->dispose();
            shownChanged.fire(false);
        });
        shownChanged.fire(true);
    };
    portal_->get(Constants::DATABASE_PROPERIES_URL + QString::number(id))
        .withFormat()
        .expecting(Shapes::identified)
        .send(shown_, show, [this] { popups_->info(TextConstants::SEARCHING_FAILED()); });
}
