#pragma once

#include "mediators/ScreenMediator.h"
#include "views/SavedSearchesView.h"

#include <map>

class Clock;
class SavedSearches;

/// Fills the saved searches screen, fetching the name of each search's region in turn, once for each region.
class SavedSearchesMediator : public ScreenMediator<SavedSearchesView> {
private:
    void viewAdded(SavedSearchesView& view) override;
    void getSearchInfo(std::size_t index);
    void addPanel(const Record& search, const Record& region);
    void openProfile() { navigator->open(Screen::ProfileView, TextConstants::PROFILE()); }

    Inject<UserModel> user_;
    Inject<SavedSearches> savedSearches_;
    Inject<Clock> clock_;
    /// The list as it was when the screen opened.
    Record::Items searches_;
    /// What each panel runs or deletes, in the order of the panels.
    struct Shown {
        Record search;
        SavedSearchQuery query;
        Record region;
    };
    std::vector<Shown> shown_;
    /// The regions answered so far, by id.
    std::map<qint64, Record> regions_;
    /// The region requests and their progress popup.
    ListenerSet walk_{&listeners};
};
