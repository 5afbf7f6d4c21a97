/*
 * Turns a tapped menu row into a screen and keeps the sign button's label in step with the login
 * state. For a row, openEntry lets prepareEntry fill the models and name the target, then sets the
 * title, hides the menu and opens the screen. The label is worked out from the user model whenever
 * one of the listened events arrives, so no copy of the state is kept here.
 */
#include "mediators/SlidingMenuMediator.h"

#include "events/SlideMenuEvent.h"
#include "flows/SignOut.h"
#include "models/FiltersModel.h"
#include "models/SearchModel.h"
#include "models/SlideMenuModel.h"
#include "models/UserModel.h"
#include "platform/controls/Button.h"
#include "platform/controls/List.h"

void SlidingMenuMediator::viewAdded(SlidingMenuView& view)
{
    view.menu->rowTapped.listen(listeners, [this](int index) { openEntry(index); });
    listeners.onTap(view.signOutBtn, [this] { signInOrOut(); });
    changeSignOutButtonLabel();

    dispatcher->listen(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL, listeners, [this] { changeSignOutButtonLabel(); });
    user_->signedInAgain.listen(listeners, [this] { changeSignOutButtonLabel(); });
    dispatcher->listen(SlideMenuEvent::UNSELECT_MENU_ITEM, listeners, [this] {
        // Index -1 clears the highlight; the list is left alone while the flag is unset.
        if (menu_->menuItemIsSelected)
            selectItem(-1);
    });
    dispatcher->listen(GameEvent::CHANGE_LANGUAGE, listeners, [this, &view] {
        view.refreshMenuLabels();
        changeSignOutButtonLabel();
    });
}

void SlidingMenuMediator::selectItem(int index)
{
    currentView()->menu->setSelectedIndex(index);
}

SlidingMenuMediator::Target SlidingMenuMediator::profileTarget() const
{
    if (user_->isLoggedIn())
        return {Screen::ProfileView, TextConstants::PROFILE()};
    return {Screen::LogInView, TextConstants::LOG_IN()};
}

void SlidingMenuMediator::openEntry(int index)
{
    menu_->menuItemIsSelected = true;
    // Has to come before the screen opens, because prepareEntry stores the search type that
    // SearchMediator reads when its view is added.
    const auto [screen, title] = prepareEntry(index);
    navigator->setTitle(title);
    dispatcher->dispatch(SlideMenuEvent::HIDE_MENU);
    navigator->open(screen);
}

SlidingMenuMediator::Target SlidingMenuMediator::prepareEntry(int index)
{
    switch (index) {
    case SlidingMenuView::Filters:
        filters_->initScreen = {"SlidingMenuView", "null"};
        return {Screen::FiltersView, TextConstants::FILTERS()};
    case SlidingMenuView::Profile:
        return profileTarget();
    case SlidingMenuView::Settings:
        return {Screen::SettingsView, TextConstants::SETTINGS()};
    case SlidingMenuView::About:
        return {Screen::AboutView, TextConstants::ABOUT()};
    // Rows without a case of their own are deal types, and the row number is the position in
    // DealType::ALL: row 0 takes the first entry. Such a row must therefore lie within that table.
    default:
        search_->searchType = DealType::ALL.at(index).title();
        return {Screen::SearchView, search_->searchType};
    }
}

void SlidingMenuMediator::signInOrOut()
{
    if (user_->isLoggedIn())
        signOut_->run();
    else
        navigator->open(Screen::LogInView, TextConstants::LOG_IN());
    // Both follow either branch, since the sign button is not a menu row and no row should stay
    // highlighted after it.
    dispatcher->dispatch(SlideMenuEvent::HIDE_MENU);
    dispatcher->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
}

void SlidingMenuMediator::changeSignOutButtonLabel()
{
    currentView()->signOutBtn->setLabel(user_->isLoggedIn() ? TextConstants::SIGN_OUT() : TextConstants::SIGN_IN());
}
