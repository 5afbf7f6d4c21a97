#pragma once

#include "customComponents/ListingItem.h"

/// A listing as a card: its photo across the screen, with the price and the rooms on it.
class ResultItem : public ListingItem {
public:
    static constexpr qreal GAP = 0;

    ResultItem(const Record& itemData, Flags flags);

    static qreal itemHeight();
};
