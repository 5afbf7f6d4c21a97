#pragma once

#include "mediators/ScreenMediator.h"
#include "views/ErrorPopupView.h"

class AccountSync;
class HeaderActions;
class ListingChanges;
class SavedSearches;

/// Carries out what the buttons of a message popup confirm. The work it starts outlives the popup, which its own
/// progress popup replaces.
class ErrorPopupMediator : public ScreenMediator<ErrorPopupView> {
private:
    void viewAdded(ErrorPopupView& view) override;
    void confirm(const ErrorPopupView& view);
    void proceedToLogin(const ErrorPopupView& view);
    void offerLogInAgain();

    Inject<AccountSync> sync_;
    Inject<SavedSearches> savedSearches_;
    Inject<HeaderActions> header_;
    Inject<ListingChanges> listingChanges_;
    Inject<FrameLoop> frames_;
    ListenerSet logInOffer_{&lifetime};
};
