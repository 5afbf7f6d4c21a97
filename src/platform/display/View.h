#pragma once

#include "platform/display/Sprite.h"

/// A screen or overlay that a layer shows and a mediator drives.
class View : public Sprite {
protected:
    friend class LayerManager;

    /// Runs once the view is in its layer, before its mediator hears of it.
    virtual void postConstruct() {}
};

/// Announces the views that come and go.
struct ViewAnnouncements {
    Signal<View&> added;
    Signal<View&> removed;
};
