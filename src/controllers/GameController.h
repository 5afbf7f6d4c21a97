#pragma once

#include "Constants.h"
#include "controllers/ShellParts.h"
#include "platform/wiring/EventDispatcher.h"
#include "platform/wiring/Injector.h"

class LayerManager;
class PopupsController;
class Stage;
struct GameModel;

/// Changes screens, records them on the views stack, and walks back on the Back key.
class GameController : public SharedObject {
private:
    void postConstruct() override;
    void wiringComplete() override;

    /// Keeps a flag set between two events.
    template <class Data>
    void track(bool& flag, EventType<Data> opened, EventType<> closed);

    void changeViewToClass(Screen screen);
    void goToPreviousView();
    void stepBack();

    Inject<EventDispatcher> dispatcher_;
    Inject<Stage> stage_;
    Inject<LayerManager> viewManager_{Constants::VIEW_MANAGER};
    Inject<GameModel> game_;
    Inject<PopupsController> popups_;
    Inject<HeaderActions> header_;
    Inject<DrumActions> drum_;

    bool isPopupShown_ = false;
    bool isDetailsShown_ = false;
    bool isDetailsMapShown_ = false;
    bool isGalleryPopupShown_ = false;
};
