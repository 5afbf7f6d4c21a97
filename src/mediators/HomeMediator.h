#pragma once

#include "mediators/ScreenMediator.h"
#include "views/HomeView.h"

class SearchModel;

/// Leads from a home picture to the search for its deal type.
class HomeMediator : public ScreenMediator<HomeView> {
private:
    void viewAdded(HomeView& view) override;
    void startSearch(const QString& title);

    Inject<SearchModel> search_;
};
