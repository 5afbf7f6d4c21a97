#pragma once

#include "platform/display/View.h"

class ChoiceRow;
class SearchBar;

/// What the search and the map search have in common: a keyword, a region and a city.
class KeywordSearchView : public View {
public:
    SearchBar* searchBar = nullptr;
    ChoiceRow* regionSelector = nullptr;
    ChoiceRow* citySelector = nullptr;

protected:
    void addSearchRows(QColor textColor);
};
