#pragma once

#include "mediators/ListWindow.h"
#include "mediators/ScreenMediator.h"
#include "views/ListScreens.h"

class FiltersModel;
class SearchModel;
struct RequstModel;

/// Drives a list of a search's results, and its footer.
template <class ViewClass>
class SearchListMediator : public ScreenMediator<ViewClass> {
protected:
    /// `viewName` goes into `FiltersModel::initScreen` when the search is refined.
    SearchListMediator(const char* pageName, const char* viewName) : pageName_(pageName), viewName_(viewName) {}

private:
    void viewAdded(ViewClass& view) override;
    QStringList describeSearch() const;
    void openFilters();
    void openMap();

    const char* pageName_;
    const char* viewName_;
    Inject<ResultsModel> results_;
    Inject<SearchModel> search_;
    Inject<FiltersModel> filters_;
    Inject<RequstModel> request_;
    ListWindow window_;
};

extern template class SearchListMediator<ResultsView>;
extern template class SearchListMediator<ListResultsView>;

/// Drives the cards.
class ResultsMediator : public SearchListMediator<ResultsView> {
public:
    ResultsMediator() : SearchListMediator("ResultsPage", "ResultsView") {}
};

/// Drives the compact rows.
class ListResultsMediator : public SearchListMediator<ListResultsView> {
public:
    ListResultsMediator() : SearchListMediator("ListResultsPage", "ListResultsView") {}
};
