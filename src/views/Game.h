#pragma once

#include "platform/display/AssetStore.h"
#include "platform/display/View.h"

/// The root of the display list: the four layers, and the dimming behind the drum picker. Events that bubble up to
/// it reach the shared dispatcher.
class Game : public View {
public:
    /// Brings up assets, layers and shared objects; the loading screen is showing on return.
    void start(const Action& registerSharedObjects);

    /// Asks the user to restart, after an error that nobody handled.
    void showError();
    void lowerViewsOpacity();
    void higherViewsOpacity();

    EventDispatcher& events() override { return *dispatcher_; }

private:
    void loadAssets();
    Sprite* addLayer(const char* id);

    Inject<EventDispatcher> dispatcher_;
    Inject<AssetStore> assetManager_;
    Sprite* headerContainer_ = nullptr;
    Sprite* dimming_ = nullptr;
};
