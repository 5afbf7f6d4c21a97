#pragma once

#include "mediators/ScreenMediator.h"
#include "views/LoadingView.h"

class FiltersModel;
class OwnListings;

/// Fetches the provinces, without which there is no way on, and then refreshes the user's own listing ids.
class LoadingMediator : public ScreenMediator<LoadingView> {
private:
    void viewAdded(LoadingView& view) override;
    void loadProvinces(LoadingView& view);

    Inject<Clock> clock_;
    Inject<FiltersModel> filters_;
    Inject<UserModel> user_;
    Inject<OwnListings> ownListings_;
};
