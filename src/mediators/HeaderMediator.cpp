/*
 * Turns taps on the header's buttons into screen changes, events and save requests, and lets
 * events from other screens change the header's title and buttons. The title shown doubles as
 * state: the back and search buttons compare it with known texts to decide where to go. Titles
 * that the header sends itself pass through sendTitle, which remembers the last one for cases
 * where no new title is known.
 */
#include "mediators/HeaderMediator.h"

#include "events/MapEvent.h"
#include "events/SlideMenuEvent.h"
#include "flows/ListingSaver.h"
#include "flows/SavedSearches.h"
#include "mediators/SlidingMenuMediator.h"
#include "models/DetailsModel.h"
#include "models/SearchModel.h"
#include "models/constants/DealType.h"
#include "models/vo/Listing.h"

using namespace TextConstants;

void HeaderMediator::viewAdded(HeaderView& view)
{
    slide_.attach(listeners, view);
    listenToScreens(view);

    listeners.onTap(view.profileBtn, [this] { profileButtonTouchHandler(); });
    listeners.onTap(view.settingBtn, [this] { openSettings(); });
    listeners.onTap(view.cancelBtn, [this] { openHome(); });
    listeners.onTap(view.currentLocationBtn, [this] { switchMapSearch(); });
    listeners.onTap(view.searchBtn, [this] { openSearch(); });
    listeners.onTap(view.saveSearchBtn, [this] { savedSearches_->saveCurrent(); });
    listeners.onTap(view.resultsBtn, [this] { resultsButtonTouchHandler(); });
    listeners.onTap(view.backBtn, [this] { backButtonTouchHandler(); });
    listeners.onTap(view.mapBtn, [this] { openDetailsMap(); });
    listeners.onTap(view.savePropertyBtn,
                    [this] { saver_->save(details_->shownProperty(), ListingSaver::Feedback::Brief); });
    // The tap only asks. The popup carries the confirming event, and the removal itself is done in
    // deleteProperty.
    listeners.onTap(view.deleteBtn, [this] {
        popups->show({ARE_YOU_SURE_TO_DELETE(), C_PopupMessageType::CONFIRMATION_DELETE_SAVED_PROPERTY},
                     PopUpEvent::CONFIRM_DELETING_PROPERTY);
    });
}

void HeaderMediator::listenToScreens(HeaderView& view)
{
    dispatcher->listen(HeaderChangeEvent::CHANGE_HEADER_CONDITION, listeners,
                       [&view](const HeaderData& data) { view.currentViewHeaderHandler(data.title); });
    // SETTINGS() is called when the event arrives, not when the listener is added, so the header
    // gets the text as it is after the change.
    dispatcher->listen(GameEvent::CHANGE_LANGUAGE, listeners, [&view] { view.currentViewHeaderHandler(SETTINGS()); });

    dispatcher->listen(HeaderChangeEvent::CHANGE_SAVE_BUTTON_FUNCTION, listeners, [&view](const HeaderData& data) {
        // A late answer must not put a button of the details into the header of another screen.
        const bool showsDetails = view.resultsBtn->isVisible();
        // On the details screen exactly one of the two buttons shows: a saved property gives
        // delete, an unsaved one gives save. Elsewhere both are hidden.
        view.deleteBtn->setVisible(showsDetails && data.propertyIsSaved);
        view.savePropertyBtn->setVisible(showsDetails && !data.propertyIsSaved);
    });
    dispatcher->listen(HeaderChangeEvent::HIDE_SAVE_BUTTON, listeners,
                       [&view] { view.savePropertyBtn->setVisible(false); });
}

// Maps the current title to the screen one level up. A title that matches no branch leaves
// everything as it is.
void HeaderMediator::backButtonTouchHandler()
{
    const QString title = headerTitleSearch();
    if (title == EDIT_PROPERTY()) {
        open(Screen::OwnPropertiesView, OWN_PROPERTIES());
    } else if (title == OWN_PROPERTIES() || title == ADD_PROPERTY()) {
        open(Screen::ProfileView, PROFILE());
    } else if (title == DETAILS_MAP()) {
        // Going back from the details map opens no screen: the map is destroyed and the details
        // component is shown again under its own title.
        sendTitle(DETAILS());
        dispatcher->dispatch(PopUpEvent::DESTROY_DETAILS_MAP);
        dispatcher->dispatch(PopUpEvent::SHOW_DETAILS_COMPONENT);
    }
}

void HeaderMediator::resultsButtonTouchHandler()
{
    // This is a copy, so handlers of the events dispatched below cannot change the choice of title
    // halfway through.
    const QString below = gameModel->previousView;
    // These screens return under the title they had. From any other, such as SEARCH(), the title
    // comes from the current deal type, and without a deal type the empty text makes sendTitle
    // repeat the last one.
    const bool keepsOwnTitle = below == SAVED_SEARCHES() || below == SAVED_PROPERTIES() || below == OWN_PROPERTIES() ||
                               DealType::byText(&DealType::filtersTitle, below);
    const DealType* deal = search_->dealType();

    dispatcher->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
    if (keepsOwnTitle)
        sendTitle(below);
    else
        sendTitle(deal ? deal->resultsTitle() : QString());
    dispatcher->dispatch(PopUpEvent::DESTROY_DETAILS_COMPONENT);
    // The map comes back only if the previous screen had one and was the search or its results;
    // saved lists skip this event.
    if (gameModel->previousHasMap && (below == SEARCH() || below == RESULTS()))
        dispatcher->dispatch(PopUpEvent::DESTROY_DETAILS_COMPONENT_AND_SHOW_MAP);
}

void HeaderMediator::deleteProperty()
{
    saver_->unsave(details_->shownProperty(), ListingSaver::Feedback::Brief);
}

void HeaderMediator::profileButtonTouchHandler()
{
    const auto [screen, title] = menu_->profileTarget();
    open(screen, title);
    menu_->selectItem(SlidingMenuView::Profile);
}

void HeaderMediator::openSettings()
{
    open(Screen::SettingsView, SETTINGS());
    menu_->selectItem(SlidingMenuView::Settings);
}

void HeaderMediator::openHome()
{
    dispatcher->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
    open(Screen::HomeView, HOME());
}

void HeaderMediator::openSearch()
{
    // Works backwards from a results title to its deal type, so that the search opens under the
    // deal's plain title. With any other title, the last title the header sent is used.
    const DealType* deal = DealType::byText(&DealType::resultsTitle, headerTitleSearch());
    dispatcher->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
    open(Screen::SearchView, deal ? deal->title() : QString());
}

void HeaderMediator::openDetailsMap()
{
    // A placeholder for a deleted listing has no position.
    if (Listing::isMissing(details_->currentProperty))
        return;
    // Set before the event goes out, so that its handlers find the current property there.
    details_->resultsObject = details_->currentProperty;
    dispatcher->dispatch(PopUpEvent::SHOW_DETAILS_MAP);
}

void HeaderMediator::switchMapSearch()
{
    // The button alternates: the first tap sets the flag and switches to the map, the second
    // clears it and opens the search under the title now shown. onSearchViewAdded also clears the
    // flag, so the next tap leads to the map.
    setLocationAsBack(!locationIsBack_);
    if (locationIsBack_)
        dispatcher->dispatch(MapEvent::SWITCH_TO_MAP);
    else
        open(Screen::SearchView, headerTitleSearch());
}

void HeaderMediator::setLocationAsBack(bool back)
{
    locationIsBack_ = back;
    currentView()->showLocationAsBack(back);
}

void HeaderMediator::sendTitle(const QString& title)
{
    // An empty title must not overwrite the remembered one, because it is the request to send that
    // one again.
    if (!title.isEmpty())
        lastOwnTitle_ = title;
    navigator->setTitle(lastOwnTitle_);
}

void HeaderMediator::open(Screen screen, const QString& title)
{
    // The title goes out before the screen opens, so a title that the new screen announces itself
    // comes later and wins.
    sendTitle(title);
    navigator->open(screen);
}
