/*
 * Converts a search between three forms: the filter choices, the JSON members of a saved search,
 * and the variables of a property search. The public ways in are the constructor, which reads the
 * filters, and of(), which parses a stored record; searchVariables and applyTo lead out again. A
 * member that is not truthy reads as an empty text, which is then left out of the request or
 * leaves a filter at its default. Date orderings are flipped whenever they cross between the
 * stored form and the others.
 */
#include "models/SavedSearchQuery.h"

#include "models/FiltersModel.h"
#include "models/constants/ValueTable.h"
#include "models/vo/Region.h"

using namespace TextConstants;

namespace {

/// Turns a stored ordering into the property search's, and back.
QString withDatesReversed(const QString& ordering)
{
    if (ordering == "updated")
        return "-updated";
    return ordering == "-updated" ? "updated" : ordering;
}

void choosePlace(FiltersModel& filters, const Record& region)
{
    const QString id = region["id"].text();
    const QString parentId = Region::parentId(region);
    for (const Record& province : filters.mainRegions) {
        // A province matches by its own id, a locality through its parent. For place 12 under
        // province 3, province 3 is selected here and 12 goes into the city fields below.
        if (province["id"].text() == id || province["id"].text() == parentId) {
            filters.selectedRegionID = province["id"].text();
            filters.selectedRegionName = province["name"].text();
        }
    }
    // If no province matched, the region id is still empty from resetValues, so the place lands in
    // the city fields alone.
    if (filters.selectedRegionID != id) {
        filters.selectedCityID = id;
        filters.selectedCityName = region["name"].text();
    }
    // The localities loaded before may belong to another province.
    filters.mainCities.clear();
}

} // namespace

SavedSearchQuery::SavedSearchQuery(const FiltersModel& filters)
{
    // A member is written only when its value differs from noChoice, so a price left at its "no
    // limit" label does not appear in the stored query.
    const auto put = [this](const char* name, const QString& value, const QString& noChoice = {}) {
        if (value != noChoice)
            members_.set(name, value);
    };
    const DealType* deal = filters.dealType;
    const QString propertyType = ValueTable::propertyTypes().valueOf(filters.selectedPropertyType);

    put("deal_type", deal ? deal->apiValue : "");
    // A property type without a code in the table is stored as the text it is.
    put("property_type", propertyType.isEmpty() ? filters.selectedPropertyType : propertyType);
    for (const auto& [name, limit] : filters.roomLimits())
        put(name, limit);
    put("price_from", filters.minPrice, NO_MIN_PRICE());
    put("price_to", filters.maxPrice, NO_MAX_PRICE());
    put("currency", ValueTable::currencies().valueOf(filters.selectedCurrency));
    // The narrower place wins: with province 3 and city 12 chosen, 12 is stored, and choosePlace
    // finds the province again through the parent id.
    put("region_id", filters.selectedCityID.isEmpty() ? filters.selectedRegionID : filters.selectedCityID);
    put("min_update", filters.selectedTimeRange());
    put("ordering", withDatesReversed(ValueTable::orderings().valueOf(filters.selectedSorting)));
    put("search", filters.stringSearch());
}

std::optional<SavedSearchQuery> SavedSearchQuery::of(const Record& savedSearch)
{
    // The query is JSON kept as text inside the record. Text that does not parse, or is not an
    // object, gives no query, and SavedSearchesMediator then adds no panel for it.
    const auto members = Record::tryParse(savedSearch["query"].text().toUtf8());
    if (!members || !members->isObject())
        return std::nullopt;
    return SavedSearchQuery(*members);
}

QString SavedSearchQuery::operator[](std::string_view name) const
{
    return members_[name].isTruthy() ? members_[name].text() : QString();
}

const DealType* SavedSearchQuery::dealType() const
{
    return DealType::byApiValue((*this)["deal_type"]);
}

QString SavedSearchQuery::ordering() const
{
    return withDatesReversed((*this)["ordering"]);
}

QString SavedSearchQuery::toJson() const
{
    // The portal is not to be sent a bare apostrophe; its escape reads back as the same keyword.
    return QString::fromUtf8(members_.toJson()).replace('\'', R"(\u0027)");
}

UrlVariables SavedSearchQuery::searchVariables() const
{
    const SavedSearchQuery& query = *this;
    // Gives back the value itself, not its label; the lookup only tests whether the table has it.
    const auto known = [](const ValueTable& table, const QString& value) {
        return table.labelOf(value).isEmpty() ? QString() : value;
    };
    // The property search reads only its own names, and only the values that its filters can send.
    const std::pair<const char*, QString> variables[] = {
        {"deal_type", dealType() ? query["deal_type"] : QString()},
        {"property_type", known(ValueTable::propertyTypes(), query["property_type"])},
        {"min_rooms", query["min_rooms"]},
        {"max_rooms", query["max_rooms"]},
        {"guests_limit", query["guests_limit"]},
        {"min_price", query["price_from"]},
        {"max_price", query["price_to"]},
        {"currency", known(ValueTable::currencies(), currency())},
        {"region", query["region_id"]},
        {"min_update", query["min_update"]},
        {"ordering", known(ValueTable::orderings(), ordering())},
        {"search", query["search"]},
    };
    UrlVariables search;
    for (const auto& [name, value] : variables) {
        // A stored price_from of 500 goes out as min_price 500, while an empty value sends no
        // variable at all.
        if (!value.isEmpty())
            search.set(name, value);
    }
    return search;
}

void SavedSearchQuery::applyTo(FiltersModel& filters, const Record& region) const
{
    // An empty label keeps the default, so a code that the table does not have falls back to the
    // first row.
    const auto choose = [](QString& choice, const QString& label) {
        if (!label.isEmpty())
            choice = label;
    };
    const SavedSearchQuery& query = *this;
    // Has to come first, because the choices below only overwrite what the query names; anything
    // else would survive from the previous search.
    filters.resetValues();
    filters.dealType = dealType();
    choose(filters.selectedPropertyType, ValueTable::propertyTypes().labelOf(query["property_type"]));
    choose(filters.minNumberOfRooms, query["min_rooms"]);
    choose(filters.maxNumberOfRooms, query["max_rooms"]);
    // A guests limit goes into the upper end, the one that roomLimits prefers for a daily rent, so
    // storing the search again yields the same limit.
    choose(filters.maxNumberOfRooms, query["guests_limit"]);
    choose(filters.minPrice, query["price_from"]);
    choose(filters.maxPrice, query["price_to"]);
    choose(filters.selectedCurrency, ValueTable::currencies().labelOf(currency()));
    choose(filters.selectedSorting, ValueTable::orderings().labelOf(ordering()));
    // The stored date is left out: the time row counts days back from today.
    choosePlace(filters, region);
}

QString SavedSearchQuery::currency() const
{
    // Some stored searches hold the currency's name instead of its code.
    const QString stored = (*this)["currency"];
    // An empty code means that the text is not a currency name, so it is kept as it stands. If it
    // is no known code either, searchVariables and applyTo pass over it.
    const QString code = ValueTable::currencies().valueOf(stored);
    return code.isEmpty() ? stored : code;
}
