#pragma once

#include "customComponents/ListingItem.h"

/// A listing as a compact row: a small photo, with the price, the rooms and the address beside it.
class ListResultItem : public ListingItem {
public:
    static constexpr qreal GAP = 25;

    ListResultItem(const Record& itemData, Flags flags);

    static qreal itemHeight();
};
