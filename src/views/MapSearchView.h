#pragma once

#include "Constants.h"
#include "views/KeywordSearchView.h"

/// The keyword search, with the room under its rows left to the map.
class MapSearchView : public KeywordSearchView {
private:
    void postConstruct() override { addSearchRows(Constants::DARK_GREY); }
};
