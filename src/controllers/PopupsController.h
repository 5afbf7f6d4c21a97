#pragma once

#include "Constants.h"
#include "controllers/ShellParts.h"
#include "models/vo/PopupMessageVO.h"
#include "platform/wiring/Injector.h"

class ErrorPopupView;
class EventDispatcher;
class FrameLoop;
class LayerManager;
class MapController;

/// Shows the one message popup there can be, and opens the drum picker.
class PopupsController : public SharedObject {
public:
    /// Set here; the picker clears it when it closes.
    bool isDrumShown = false;

private:
    void postConstruct() override;
    void onShowPopup(const PopupMessageVO& request);
    void hidePopups();
    void addDrumHandler(const DrumData& request);

    Inject<EventDispatcher> dispatcher_;
    Inject<FrameLoop> frames_;
    Inject<LayerManager> popupLayer_{Constants::POP_UP_CONTAINER};
    Inject<MapController> map_;
    Inject<DrumActions> drum_;
    ErrorPopupView* currentMessage_ = nullptr;
};
