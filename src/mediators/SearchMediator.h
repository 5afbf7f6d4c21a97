#pragma once

#include "mediators/KeywordSearch.h"
#include "mediators/ScreenMediator.h"
#include "views/SearchView.h"

class HeaderMediator;

/// Searches by keyword and place for the result list, and keeps the recent searches.
class SearchMediator : public ScreenMediator<SearchView> {
public:
    SearchMediator();

private:
    void viewAdded(SearchView& view) override;
    void clearRecentSearches(SearchView& view);

    Inject<FrameLoop> frames_;
    Inject<SearchModel> search_;
    Inject<FiltersModel> filters_;
    Inject<HeaderMediator> header_;
    KeywordSearch keywords_;
    ListenerSet clearedLook_{&listeners};
};
