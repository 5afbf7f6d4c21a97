#pragma once

#include "flows/PropertySearch.h"

class Navigator;
class SavedSearchQuery;
class SearchModel;
struct GameModel;

/// Saves, runs and deletes the user's searches, and keeps the user model in step with the portal.
class SavedSearches : public SharedObject {
public:
    /// Saves what the filters stand at, or asks for what is missing: a sign-in or a region.
    void saveCurrent();
    /// Opens the result list on a search in that region.
    void getSearchResults(ListenerSet& owner, const SavedSearchQuery& query, const Record& region);
    /// Does nothing while that search is being deleted already.
    void deleteSavedSearch(const QString& url);

private:
    void removed(const QString& url);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<Clock> clock_;
    Inject<UserModel> user_;
    Inject<GameModel> game_;
    Inject<FiltersModel> filters_;
    Inject<SearchModel> search_;
    Inject<ResultsModel> results_;
    PropertySearch propertySearch_;
    /// The delete requests, by address.
    std::map<QString, ListenerSet> deletions_;
};
