#pragma once

#include "platform/controls/Button.h"

/// The band under a search's results. It offers the filters, and whichever of cards, rows and map are not on
/// show. It places itself.
class ResultsFooter : public Sprite {
public:
    enum class Shown { Cards, Rows, Map };

    explicit ResultsFooter(Shown shown);

    Button* filtersButton = nullptr;
    // The button that would lead to what is shown already is null.
    Button* normalViewButton = nullptr;
    Button* listViewButton = nullptr;
    Button* mapButton = nullptr;
};
