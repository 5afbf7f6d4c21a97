#pragma once

#include "models/constants/DealType.h"
#include "models/vo/DrumData.h"
#include "platform/storage/Record.h"
#include "platform/wiring/Injector.h"

/// What the filters model asks of the filters screen.
class FiltersScreen {
public:
    virtual ~FiltersScreen() = default;

    /// The chosen time range as the day on which it begins; empty for any time.
    virtual QString getSelectedTimeRange() const = 0;
    /// The search bar's text; empty while the screen is not shown or has no bar.
    virtual QString getStringSearch() const = 0;
};

/// The rows that the pickers offer and the choice made in each. A choice is the label of its row; searching and
/// publishing use the same fields.
class FiltersModel {
public:
    /// Who opened the filters screen.
    struct InitScreen {
        QString mainView;
        QString subView;
    };

    FiltersModel();

    QStringList filtersPropertyTypes;
    QStringList numberOfRoomsDataProvider;
    QStringList priceDataProvider;
    QStringList rentPriceDataProvider;
    QStringList radius;
    QStringList currency;
    QStringList timeRange;
    QStringList sorting;
    QStringList filtersDealTypes;

    QString minNumberOfRooms;
    QString maxNumberOfRooms;
    QString minPrice;
    QString maxPrice;
    QString defaultTimeRange;
    QString selectedPropertyType;
    QString selectedCurrency;
    QString selectedSorting;
    // These are empty while nothing is chosen.
    QString selectedRadius;
    QString selectedRegionID;
    QString selectedRegionName;
    QString selectedCityID;
    QString selectedCityName;
    QString selectedFiltersDealTypes;
    /// Null until a search has set it.
    const DealType* dealType = nullptr;
    InitScreen initScreen;

    /// Region records: the provinces, and the localities of the chosen one.
    Record::Items mainRegions;
    Record::Items mainCities;

    QString selectedTimeRange() const { return screen_->getSelectedTimeRange(); }
    QString stringSearch() const { return screen_->getStringSearch(); }

    /// Rebuilds the localised tables in the current language; the choices keep their texts.
    void refreshCollections();
    void resetValues();
    /// Makes the filters screen refine the search that the named result screen shows.
    void refineFrom(const QString& mainView);

    /// The rooms row under the portal's names for the deal type; an open end is the empty text.
    std::vector<std::pair<const char*, QString>> roomLimits() const;

    /// The record of the province with that id; null if there is none.
    Record province(const QString& id) const;
    /// The row to preselect, or -1.
    static int getSelectedItemIndex(const QStringList& listCollection, const QString& labelString);
    /// Picker requests for a province or a locality, preselecting the one whose name the screen shows.
    DrumData regionPicker(const QString& shownName) const;
    DrumData cityPicker(const QString& shownName) const;

private:
    Inject<FiltersScreen> screen_;
};
