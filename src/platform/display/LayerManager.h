#pragma once

#include "platform/display/View.h"

/// Keeps one layer of the screen: a main view, and views stacked above it. A view leaves by being disposed.
class LayerManager {
public:
    explicit LayerManager(Sprite& layer) : layer_(layer) {}

    /// Empties the layer for a new main view. The view is built and announced when this returns, and
    /// may by then have been replaced in its turn.
    View* setView(std::unique_ptr<View> view);

    template <class ViewClass>
    ViewClass* setView()
    {
        return static_cast<ViewClass*>(setView(std::make_unique<ViewClass>()));
    }

    template <class ViewClass>
    ViewClass* addView()
    {
        return static_cast<ViewClass*>(show(std::make_unique<ViewClass>()));
    }

    Sprite& layer() const { return layer_; }

private:
    View* show(std::unique_ptr<View> view);

    Sprite& layer_;
    Inject<ViewAnnouncements> announcements_;
};
