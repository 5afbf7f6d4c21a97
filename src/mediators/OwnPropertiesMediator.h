#pragma once

#include "mediators/ListWindow.h"
#include "mediators/ScreenMediator.h"
#include "views/ListScreens.h"

class OwnListings;

/// Shows what the user has published, ready to be edited.
class OwnPropertiesMediator : public ScreenMediator<OwnPropertiesView> {
private:
    void viewAdded(OwnPropertiesView& view) override;
    void showList(OwnPropertiesView& view);

    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    Inject<OwnListings> own_;
    ListWindow window_;
};
