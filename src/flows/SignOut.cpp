#include "flows/SignOut.h"

#include "events/SlideMenuEvent.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/GameModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"

void SignOut::run()
{
    forgetUser();
    dispatcher_->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
    dispatcher_->dispatch(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL);
    navigator_->open(Screen::HomeView, TextConstants::HOME());
    // The user's requests will never be answered now, so nothing else would close their progress popup.
    popups_->hide();
}

void SignOut::afterTokenRefused()
{
    // A new listing holds nothing of the account but what the user has typed and taken, which they send once signed
    // in again. Every other screen may show what only the account may see.
    if (game_->isCurrent(Screen::AddPropertyView)) {
        forgetUser();
        dispatcher_->dispatch(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL);
    } else {
        run();
    }
    popups_->show({TextConstants::MUST_BE_LOGGED_IN(), C_PopupMessageType::LOGIN});
}

void SignOut::forgetUser()
{
    user_->signout();
    // The Back key can still reach the lists and the edit form, and these may hold the user's listings.
    *results_ = {};
}
