/*
 * Holds the rows that the filter pickers offer and the label chosen in each, and translates
 * between them. The number rows are built once in the constructor, while refreshCollections
 * rebuilds the localised ones and resetValues returns the choices to their defaults. The picker
 * requests look up the chosen id or the shown name among the loaded places.
 */
#include "models/FiltersModel.h"

#include "models/constants/ValueTable.h"

namespace {

// The last value is included when the step meets it exactly: steps(50, 1000, 50) gives 20 rows,
// from 50 to 1000.
QStringList steps(int first, int last, int step)
{
    QStringList rows;
    for (int value = first; value <= last; value += step)
        rows.append(QString::number(value));
    return rows;
}

DrumData placePicker(const char* drumType, const Record::Items& places, const QString& shownName,
                     const QString& chosenId)
{
    DrumData picker{.drumType = drumType};
    for (const Record& place : places) {
        picker.data.append(place["name"].text());
        picker.ids.append(place["id"].text());
    }
    // Of several places with one name, it is the chosen one that must come up again.
    const int chosen = FiltersModel::getSelectedItemIndex(picker.ids, chosenId);
    // With two places of one name under ids 7 and 9, and 9 chosen, the second row is preselected.
    // If the chosen id is not listed, or its name is not the one shown, the name decides. The test
    // for -1 comes first because that index cannot be used on the rows.
    const bool showsChosen = chosen >= 0 && picker.data[chosen] == shownName;
    picker.selectedItemIndex = showsChosen ? chosen : FiltersModel::getSelectedItemIndex(picker.data, shownName);
    return picker;
}

} // namespace

FiltersModel::FiltersModel()
    : numberOfRoomsDataProvider(steps(1, 8, 1)),
      priceDataProvider(QStringList{"100", "1000"} + steps(10'000, 100'000, 10'000) + steps(150'000, 500'000, 50'000) +
                        steps(600'000, 1'000'000, 100'000) + steps(2'000'000, 10'000'000, 1'000'000) +
                        QStringList{"50000000", "100000000", "110000000"}),
      rentPriceDataProvider(steps(50, 1000, 50) + steps(1100, 2000, 100) + steps(2500, 5000, 500)),
      radius{"0.25", "0.50", "0.75", "1", "2", "5", "10", "25"}, currency(ValueTable::currencies().labels())
{
    // Must precede resetValues, which takes the first property type and the first ordering from
    // these tables.
    refreshCollections();
    resetValues();
    // A new model starts with these three texts empty, whereas a later reset leaves them at the
    // SELECT label.
    selectedRadius = selectedRegionName = selectedCityName = QString();
}

void FiltersModel::refreshCollections()
{
    filtersPropertyTypes = ValueTable::propertyTypes().labels();
    timeRange = ValueTable::timeRanges().labels();
    sorting = ValueTable::orderings().labels();
    filtersDealTypes = ValueTable::dealTypes().labels();
}

// The deal type and the loaded regions are not touched; a caller that needs another deal type sets
// it separately.
void FiltersModel::resetValues()
{
    minNumberOfRooms = TextConstants::NO_MIN();
    maxNumberOfRooms = TextConstants::NO_MAX();
    minPrice = TextConstants::NO_MIN_PRICE();
    maxPrice = TextConstants::NO_MAX_PRICE();
    defaultTimeRange = TextConstants::ANYTIME();
    selectedPropertyType = filtersPropertyTypes.first();
    selectedCurrency = currency.first();
    selectedSorting = sorting.first();
    selectedRegionID = selectedCityID = QString();
    selectedRegionName = selectedCityName = selectedRadius = TextConstants::SELECT();
}

// For a daily rent, 2 to 4 gives a guests_limit of 4, and 2 with no upper end gives 2. Other deal
// types get both pairs, with open ends left for the caller to skip. Without a deal type there are
// no pairs.
std::vector<std::pair<const char*, QString>> FiltersModel::roomLimits() const
{
    if (!dealType)
        return {};
    const QString fewest = minNumberOfRooms == TextConstants::NO_MIN() ? QString() : minNumberOfRooms;
    const QString most = maxNumberOfRooms == TextConstants::NO_MAX() ? QString() : maxNumberOfRooms;
    // For guests there is one limit only, and the upper end goes before the lower.
    if (dealType->isDailyRent())
        return {{"guests_limit", most.isEmpty() ? fewest : most}};
    return {{"min_rooms", fewest}, {"max_rooms", most}};
}

Record FiltersModel::province(const QString& id) const
{
    const auto found = std::ranges::find(mainRegions, id, [](const Record& region) { return region["id"].text(); });
    return found == mainRegions.end() ? Record() : *found;
}

void FiltersModel::refineFrom(const QString& mainView)
{
    initScreen = {mainView, dealType ? QString::number(dealType->number) : QString()};
}

int FiltersModel::getSelectedItemIndex(const QStringList& listCollection, const QString& labelString)
{
    // Among equal labels the first wins, and a label that is not listed gives -1.
    return static_cast<int>(listCollection.indexOf(labelString));
}

DrumData FiltersModel::regionPicker(const QString& shownName) const
{
    return placePicker(DrumType::REGION, mainRegions, shownName, selectedRegionID);
}

DrumData FiltersModel::cityPicker(const QString& shownName) const
{
    return placePicker(DrumType::CITY, mainCities, shownName, selectedCityID);
}
