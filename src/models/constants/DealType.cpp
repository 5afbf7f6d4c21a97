/*
 * Holds the one table of deal types and finds rows in it by displayed text or API value. Lookups
 * return pointers into this static array, so callers never free them.
 */
#include "models/constants/DealType.h"

#include <algorithm>

using namespace TextConstants;

// Row order matters: `number` must equal the index, and `isDailyRent` tests for 2.
const std::array<DealType, 3> DealType::ALL{{
    {0, Constants::DATABASE_FOR_SALE, FOR_SALE, FOR_SALE_RESULTS, FOR_SALE_FILTERS, SALE},
    {1, Constants::DATABASE_FOR_RENT, FOR_RENT, FOR_RENT_RESULTS, FOR_RENT_FILTERS, RENT},
    {2, Constants::DATABASE_FOR_HOLIDAY, FOR_HOLIDAY, FOR_HOLIDAY_RESULTS, FOR_HOLIDAY_FILTERS, HOLIDAY},
}};

const DealType* DealType::byText(TextKey DealType::*name, const QString& text)
{
    const auto found = std::ranges::find_if(ALL, [&](const DealType& deal) { return (deal.*name)() == text; });
    return found == ALL.end() ? nullptr : &*found;
}

const DealType* DealType::byApiValue(const QString& value)
{
    const auto found = std::ranges::find_if(ALL, [&](const DealType& deal) { return value == deal.apiValue; });
    return found == ALL.end() ? nullptr : &*found;
}
