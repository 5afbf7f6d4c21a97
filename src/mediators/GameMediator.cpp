/*
 * Forwards the two opacity events from the dispatcher to the root view while that view's listeners
 * live.
 */
#include "mediators/GameMediator.h"

#include "events/PopUpEvent.h"

void GameMediator::viewAdded(Game& view)
{
    dispatcher_->listen(PopUpEvent::LOWER_VIEWS_OPACITY, listeners, [&view] { view.lowerViewsOpacity(); });
    dispatcher_->listen(PopUpEvent::HIGHER_VIEWS_OPACITY, listeners, [&view] { view.higherViewsOpacity(); });
}
