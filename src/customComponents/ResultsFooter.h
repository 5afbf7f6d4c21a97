#pragma once

#include "platform/controls/Button.h"

/// The footer of the screens that show a search's results: the way to the filters, and to the two other ways of
/// showing the same results. It places itself.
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
