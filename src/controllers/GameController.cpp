/*
 * Opens screens on request and keeps a stack of them for the Back key. Events set flags that say
 * what lies over the current screen, and goToPreviousView closes the uppermost of these before it
 * steps back on the stack. Both ways of changing screens end in changeViewToClass, which alone
 * adds to the stack here.
 */
#include "controllers/GameController.h"

#include "controllers/PopupsController.h"
#include "events/GameEvent.h"
#include "events/PopUpEvent.h"
#include "events/SlideMenuEvent.h"
#include "models/GameModel.h"
#include "platform/display/LayerManager.h"
#include "platform/display/Stage.h"
#include "platform/wiring/Log.h"
#include "views/LoadingView.h"
#include "views/Screens.h"

// The flag is captured by reference, so it has to be a member that lives as long as the listeners.
template <class Data>
void GameController::track(bool& flag, EventType<Data> opened, EventType<> closed)
{
    dispatcher_->listen(opened, lifetime, [&flag] { flag = true; });
    dispatcher_->listen(closed, lifetime, [&flag] { flag = false; });
}

void GameController::postConstruct()
{
    dispatcher_->listen(GameEvent::CHANGEVIEW, lifetime, [this](Screen screen) { changeViewToClass(screen); });
    stage_->backPressed.listen(lifetime, [this] { goToPreviousView(); });

    track(isPopupShown_, PopUpEvent::SHOW_POPUP, PopUpEvent::HIDE_POPUPS);
    track(isDetailsShown_, PopUpEvent::SHOW_DETAILS_COMPONENT, PopUpEvent::DESTROY_DETAILS_COMPONENT);
    track(isDetailsMapShown_, PopUpEvent::SHOW_DETAILS_MAP, PopUpEvent::DESTROY_DETAILS_MAP);
    track(isGalleryPopupShown_, PopUpEvent::SHOW_GALLERY_POPUP, PopUpEvent::HIDE_GALLERY_POPUP);
}

void GameController::wiringComplete()
{
    // Set directly and not through changeViewToClass, so the loading view is not on the stack and
    // Back cannot return to it.
    viewManager_->setView<LoadingView>();
}

void GameController::changeViewToClass(Screen screen)
{
    // A late answer may change the screen under the details, which belong to the list that goes.
    if (isDetailsMapShown_)
        dispatcher_->dispatch(PopUpEvent::DESTROY_DETAILS_MAP);
    if (isDetailsShown_)
        dispatcher_->dispatch(PopUpEvent::DESTROY_DETAILS_COMPONENT);
    // A screen that hands over to another as it opens is not recorded, or Back could never get past it.
    if (!viewManager_->setView(createView(screen))->isDisposed())
        game_->viewsStack.push_back(screen);
}

void GameController::goToPreviousView()
{
    qCDebug(debugLog, "[GameController] Back button is pressed.");
    // Sent even if nothing closes, so that the key press restarts the inactivity countdown.
    stage_->displayList().events().dispatch(GameEvent::ACTIVATE_ORVANE);

    // A shown popup swallows the key. After it, the order of the tests decides what closes, one
    // thing for each press.
    if (isPopupShown_)
        return;
    if (isDetailsMapShown_)
        header_->backButtonTouchHandler();
    else if (popups_->isDrumShown)
        drum_->drumCancelButtonEventHandler();
    else if (isGalleryPopupShown_)
        dispatcher_->dispatch(PopUpEvent::HIDE_GALLERY_POPUP);
    else if (isDetailsShown_)
        header_->resultsButtonTouchHandler();
    else
        stepBack();
}

void GameController::stepBack()
{
    dispatcher_->dispatch(SlideMenuEvent::HIDE_MENU);

    // The map search is only a way through: Back passes over it.
    std::vector<Screen>& stack = game_->viewsStack;
    // The current screen is last, so the one before it is at size - 2. With three screens and
    // MapSearchView in the middle, target goes from 1 to 0. ssize is signed, so a single screen
    // gives -1 and not a huge index.
    auto target = std::ssize(stack) - 2;
    if (target >= 0 && stack[target] == Screen::MapSearchView)
        --target;
    if (target < 0)
        return;

    // Copied, as the resize removes the element. The target goes too, because changeViewToClass
    // records it again.
    const Screen screen = stack[target];
    stack.resize(target);
    changeViewToClass(screen);
    dispatcher_->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
}
