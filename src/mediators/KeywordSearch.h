#pragma once

#include "flows/PropertySearch.h"
#include "mediators/PlacePicker.h"
#include "models/FiltersModel.h"

class KeywordSearchView;
class Navigator;
class SearchModel;

/// Drives the rows that the search and the map search share, and sends their searches.
class KeywordSearch {
public:
    /// What differs between the two screens.
    struct Setup {
        Screen screen;
        EventType<QString> pickerAnswer;
        QString path;
        /// Sent with every search.
        UrlVariables variables;
        /// Where the answer is kept, and the screen that shows it.
        Record ResultsModel::*answer;
        Screen resultsScreen;
    };

    KeywordSearch(ListenerSet& visit, Setup setup);

    /// For one visit, which starts without a place. `title` tells the deal type.
    void attach(KeywordSearchView& view, const QString& title);
    void searchFor(const QString& text);

    /// Adds the screen's deal type, which also becomes that of the filters.
    void addDealType(UrlVariables& variables);

    PlacePicker places;
    /// An answer is in, before the screen changes or the popup says why not.
    Signal<bool> answered;

private:
    void showAnswer(const Record& page);

    Inject<EventDispatcher> dispatcher_;
    Inject<Navigator> navigator_;
    Inject<Popups> popups_;
    Inject<FiltersModel> filters_;
    Inject<SearchModel> search_;
    Inject<ResultsModel> results_;
    PropertySearch propertySearch_;
    ListenerSet& visit_;
    ListenerSet request_{&visit_};
    Setup setup_;
    const DealType* deal_ = nullptr;
};
