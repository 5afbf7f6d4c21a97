/*
 * Builds picker tables as two parallel lists, where a label and its value share an index. Label
 * texts are fetched while a table is built, so one made before a language change keeps the old
 * labels.
 */
#include "models/constants/ValueTable.h"

#include "models/constants/DealType.h"

using namespace TextConstants;

ValueTable::ValueTable(std::initializer_list<std::pair<QString, QString>> rows)
{
    for (const auto& [label, value] : rows) {
        labels_.append(label);
        values_.append(value);
    }
}

ValueTable ValueTable::propertyTypes()
{
    return {{FLAT(), "flat"}, {HOUSE(), "house"}, {PLOT(), "plot"}};
}

ValueTable ValueTable::currencies()
{
    return {{"Гривна", "UAH"}, {"USD", "USD"}, {"Рубла", "RUB"}, {"Евро", "EUR"}};
}

ValueTable ValueTable::orderings()
{
    // HIGHEST_PRICE reads "by rising price": the highest comes last.
    return {{HIGHEST_PRICE(), "price_uah"},
            {LOWEST_PRICE(), "-price_uah"},
            {MOST_RECENT(), "-updated"},
            {OLDEST(), "updated"}};
}

ValueTable ValueTable::timeRanges()
{
    // The value for any time is empty, the same answer that `valueOf` gives for an unknown label.
    return {{ANYTIME(), ""}, {A_DAY(), "1"}, {THREE_DAYS(), "3"}, {SEVEN_DAYS(), "7"}, {A_MONTH(), "30"}};
}

ValueTable ValueTable::dealTypes()
{
    // Starts without rows, then follows `ALL`, so a row's index is the deal's `number`.
    ValueTable table({});
    for (const DealType& deal : DealType::ALL) {
        table.labels_.append(deal.label());
        table.values_.append(deal.apiValue);
    }
    return table;
}
