/*
 * Keeps one paging window for the mediator's whole life, which showList opens on the list of the
 * view it is given.
 */
#pragma once

#include "mediators/ListWindow.h"
#include "mediators/ScreenMediator.h"
#include "views/ListScreens.h"

/// Drives the list of the user's saved listings.
class SavedPropertiesMediator : public ScreenMediator<SavedPropertiesView> {
private:
    void viewAdded(SavedPropertiesView& view) override;
    void showList(SavedPropertiesView& view);

    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    Inject<SavedListings> saved_;
    ListWindow window_;
};
