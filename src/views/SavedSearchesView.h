#pragma once

#include "models/SavedSearchQuery.h"
#include "platform/display/View.h"

class PanelList;
class TogglePanel;

/// A panel for each saved search, which opens on its summary and the buttons to run and to delete it. Only the panels
/// near the view are built, however many searches there are.
class SavedSearchesView : public View {
public:
    /// Adds a panel below the others. `created` is a date and time in ISO form.
    void addSearch(const SavedSearchQuery& query, const QString& created, const QString& regionName);

    PanelList* savedSearches = nullptr;
    /// The buttons of the panel of the search added at that index.
    Signal<int> searchTapped;
    Signal<int> deleteTapped;

private:
    struct Search {
        SavedSearchQuery query;
        QString title;
        QString regionName;
    };

    void postConstruct() override;
    std::unique_ptr<TogglePanel> createToggle(int index);

    std::vector<Search> searches_;
};
