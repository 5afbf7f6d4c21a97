#pragma once

#include "customComponents/ResultsList.h"
#include "platform/display/View.h"

class CountLine;
class ResultsFooter;

/// A screen that lists listings under a count line.
class ListScreen : public View {
public:
    CountLine* countLine = nullptr;
    ResultsList* list = nullptr;
    /// Only the lists of a search have one.
    ResultsFooter* footer = nullptr;

protected:
    void addList(qreal bottom, const ResultsList::Look& look, LoadingEvent::Ends ends = {});
};

/// The results of a search as cards.
class ResultsView : public ListScreen {
    void postConstruct() override;
};

/// The results of a search as compact rows.
class ListResultsView : public ListScreen {
    void postConstruct() override;
};

/// The listings that the user has saved.
class SavedPropertiesView : public ListScreen {
    void postConstruct() override;
};

/// The listings that the user has published.
class OwnPropertiesView : public ListScreen {
    void postConstruct() override;
};
