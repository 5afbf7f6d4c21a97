/*
 * Puts a view on the layer at the layer's size, and only then lets it build itself and announces
 * it.
 */
#include "platform/display/LayerManager.h"

View* LayerManager::setView(std::unique_ptr<View> view)
{
    layer_.disposeChildren();
    return show(std::move(view));
}

View* LayerManager::show(std::unique_ptr<View> view)
{
    View* shown = layer_.adopt(std::move(view));
    shown->setSize(layer_.size());
    // Listening starts before postConstruct, so a view that goes during its own construction is
    // still announced as removed.
    shown->disposed.listen(shown->listeners, [this, shown] { announcements_->removed.fire(*shown); });
    shown->postConstruct();
    // Such a view must not be announced as added afterwards.
    if (!shown->isDisposed())
        announcements_->added.fire(*shown);
    return shown;
}
