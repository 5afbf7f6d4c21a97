#pragma once

#include "Constants.h"
#include "TextConstants.h"

#include <array>

/// Sale, rent or daily rent, with every name that it goes by.
struct DealType {
    /// Its position in `ALL`, which is also its tab on the filters screen.
    int number;
    const char* apiValue;
    /// The title of the search screen.
    TextKey title;
    TextKey resultsTitle;
    TextKey filtersTitle;
    /// The short name in the listing forms and on the home screen.
    TextKey label;

    static const std::array<DealType, 3> ALL;

    bool isDailyRent() const { return number == 2; }

    /// The deal type whose text under `name` reads `text` in the current language; null if none does.
    static const DealType* byText(TextKey DealType::*name, const QString& text);
    static const DealType* byApiValue(const QString& value);
};
