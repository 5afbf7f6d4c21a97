#include "mediators/ProfileMediator.h"

#include "flows/OwnListings.h"
#include "flows/SavedListings.h"
#include "flows/SignOut.h"
#include "models/UserModel.h"
#include "platform/controls/Button.h"

using namespace TextConstants;

void ProfileMediator::viewAdded(ProfileView& view)
{
    announce("ProfilePage", PROFILE());
    const auto onRow = [this](Sprite* row, Action open) {
        if (row)
            listeners.onTap(row, std::move(open));
    };
    onRow(view.searchesArrowButton, [this] { navigator->open(Screen::SavedSearchesView, SAVED_SEARCHES()); });
    onRow(view.propertiesArrowButton, [this] { savedListings_->openList(listeners); });
    onRow(view.addOwnArrowButton, [this] { openOwnListings(); });
    onRow(view.addPropertiesArrowButton, [this] { openNewListing(); });
    listeners.onTap(view.signOutButton, [this] {
        signOut_->run();
        user_->setIsLoggedIn(false);
    });
}

void ProfileMediator::openOwnListings()
{
    ownListings_->openList(listeners, [this](const Record& page) {
        // Listings were added or deleted on another device.
        if (page["count"].integer() != user_->ownedProperties().size())
            ownListings_->refreshIds(lifetime);
    });
}

void ProfileMediator::openNewListing()
{
    // The Back key reaches the profile after a sign-out too, and the form would then be filled in for nothing.
    if (user_->isLoggedIn())
        navigator->open(Screen::AddPropertyView, ADD_PROPERTY());
    else
        navigator->open(Screen::LogInView, LOG_IN());
}
