#pragma once

#include "mediators/ScreenMediator.h"
#include "views/ProfileView.h"

class OwnListings;
class SavedListings;
class SignOut;

/// Leads from the profile's rows to the user's lists, and signs the user out.
class ProfileMediator : public ScreenMediator<ProfileView> {
private:
    void viewAdded(ProfileView& view) override;
    void openOwnListings();
    void openNewListing();

    Inject<UserModel> user_;
    Inject<OwnListings> ownListings_;
    Inject<SavedListings> savedListings_;
    Inject<SignOut> signOut_;
};
