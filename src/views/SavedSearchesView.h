#pragma once

#include "platform/display/View.h"

class Accordion;
class SavedSearchQuery;
class ScrollContainer;

/// A panel for each saved search, which opens on its summary and the buttons to run and to delete it.
class SavedSearchesView : public View {
public:
    struct PanelButtons {
        Sprite* searchButton;
        Sprite* deleteButton;
    };

    /// Adds a panel below the others. `created` is a date and time in ISO form.
    PanelButtons createToggle(const SavedSearchQuery& query, const QString& created, const QString& regionName);

    Accordion* savedSearches = nullptr;

private:
    void postConstruct() override;

    ScrollContainer* scroller_ = nullptr;
};
