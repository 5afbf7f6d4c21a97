#include "controllers/PopupsController.h"

#include "controllers/MapController.h"
#include "flows/Popups.h"
#include "platform/display/LayerManager.h"
#include "views/DrumView.h"
#include "views/ErrorPopupView.h"

void PopupsController::postConstruct()
{
    for (const PopUpEvent::Channel channel : PopUpEvent::CHANNELS)
        dispatcher_->listen(channel, lifetime, [this](const PopupMessageVO& request) { onShowPopup(request); });
    dispatcher_->listen(PopUpEvent::HIDE_POPUPS, lifetime, [this] { hidePopups(); });
    dispatcher_->listen(PopUpEvent::SHOW_DRUM, lifetime, [this](const DrumData& request) { addDrumHandler(request); });
}

void PopupsController::onShowPopup(const PopupMessageVO& request)
{
    hidePopups();
    ErrorPopupView* popup = currentMessage_ = popupLayer_->addView<ErrorPopupView>();
    popup->showMessage(request);

    // A message moves above a shown map; a popup that must be answered hides the map until it goes, since a map
    // can leave too little room for its buttons, and the Back key cannot close it.
    if (popup->asksSomething()) {
        map_->setCovered(true);
        popup->disposed.listen(popup->listeners, [this] { map_->setCovered(false); });
    } else {
        const auto avoidMap = [this, popup] {
            popup->keepMessageAbove(map_->isMapCreated() ? map_->currentPosition().top() : popup->height());
        };
        avoidMap();
        map_->placed.listen(popup->listeners, avoidMap);
    }

    const auto close = [this] { dispatcher_->dispatch(PopUpEvent::HIDE_POPUPS); };
    if (request.popupType == C_PopupMessageType::INFO)
        frames_->delayedCall(popup->listeners, Popups::INFO_DURATION, close);
    // A new main view takes the popup off the layer unasked, which must free the Back key like any other closing.
    popup->disposed.listen(popup->listeners, [this, popup, close] {
        if (currentMessage_ == popup)
            close();
    });
}

void PopupsController::hidePopups()
{
    if (currentMessage_)
        std::exchange(currentMessage_, nullptr)->dispose();
}

void PopupsController::addDrumHandler(const DrumData& request)
{
    popupLayer_->setView<DrumView>();
    isDrumShown = true;
    drum_->showDrum(request);
}
