/*
 * Connects the filters screen with the filters model and turns the model into a search. A tap on a
 * row opens the picker, and its answer arrives when the model is already written, so the view only
 * has to show the values again. Applying gathers the filters, the place, the search text and the
 * position into one query. A page with matches leads to the results screen. The position is asked
 * for on each visit, but a search does not wait for it.
 */
#include "mediators/FiltersMediator.h"

#include "customComponents/ChoiceRow.h"
#include "events/FilterValuesChange.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "models/constants/ValueTable.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TabBar.h"
#include "platform/controls/TextInput.h"

using namespace TextConstants;

namespace {

constexpr Duration POSITION_INTERVAL = 1s;
constexpr Duration SCROLL_TO_TOP = 1s;
/// About a tenth of a metre.
constexpr int DEGREE_DECIMALS = 6;

QString unlessOpen(const QString& end, TextKey openEnd)
{
    // The model keeps the displayed text even for an open end. A minimum equal to NO_MIN_PRICE()
    // becomes empty and is left out of the query, while "500" is sent as it is.
    return end == openEnd() ? QString() : end;
}

} // namespace

void FiltersMediator::postConstruct()
{
    // Bound to the lifetime, as the language can change while this screen is not shown.
    dispatcher->listen(GameEvent::CHANGE_LANGUAGE, lifetime, [this] { refreshLabels(); });
}

void FiltersMediator::viewAdded(FiltersView& view)
{
    // Goes ahead of everything that attaches listeners to the view's controls.
    view.initContent(filters_->initScreen);
    announce("FiltersPage", FILTERS());
    listenToRows(view);
    dispatcher->listen(FilterValuesChange::VALUE_CHANGE, listeners, [this](const QString& type) { valueChange(type); });
    listeners.onTap(view.resetButton, [this] { reset(); });
    listeners.onTap(view.applyButton, [this] { sendSearchRequest(); });
    if (view.filtersTabBar)
        view.filtersTabBar->changed.listen(listeners, [&view](int) { view.container->scrollTo(0, SCROLL_TO_TOP); });
    // A saved search that was run again has chosen its province without loading the cities.
    if (!filters_->selectedRegionID.isEmpty() && filters_->mainCities.empty())
        places_.getCityList();
    takePosition();
}

void FiltersMediator::listenToRows(FiltersView& view)
{
    // The list is captured by reference and read at the tap, so it must be a member of the model;
    // a temporary would be gone by then. The row's value is read at the tap as well.
    const auto offer = [this](ChoiceRow* row, const char* drumType, const QStringList& rows) {
        listeners.onTap(row, [=, this, &rows] { openPicker(drumType, rows, row->value()); });
    };
    offer(view.propertyTypeSelector, DrumType::PROPERTY, filters_->filtersPropertyTypes);
    offer(view.numberOfRoomsSelector, DrumType::ROOMS, filters_->numberOfRoomsDataProvider);
    offer(view.currencySelector, DrumType::CURRENCY, filters_->currency);
    offer(view.timeRangeSelector, DrumType::TIME, filters_->timeRange);
    offer(view.radiusSelector, DrumType::RADIUS, filters_->radius);
    offer(view.sortingSelector, DrumType::SORT, filters_->sorting);
    listeners.onTap(view.priceRangeSelector, [this] {
        // Decided at each tap, since the deal type may change in between. No deal type, or the
        // first one in ALL, gets priceDataProvider.
        const bool isRent = filters_->dealType && filters_->dealType != &DealType::ALL.front();
        openPicker(DrumType::PRICE, isRent ? filters_->rentPriceDataProvider : filters_->priceDataProvider);
    });
    places_.attach(*view.regionSelector, *view.citySelector);
    // A city can be picked only once a region is known.
    view.citySelector->setEnabled(!filters_->selectedRegionID.isEmpty());
}

void FiltersMediator::openPicker(const char* drumType, const QStringList& rows, const QString& shown)
{
    dispatcher->dispatch(PopUpEvent::SHOW_DRUM, {.data = rows,
                                                 .drumType = drumType,
                                                 .retrieveView = Screen::FiltersView,
                                                 .selectedItemIndex = FiltersModel::getSelectedItemIndex(rows, shown)});
}

void FiltersMediator::valueChange(const QString& drumType)
{
    // Comes before the values are shown, so that the rows reflect what the new region changes.
    if (drumType == DrumType::REGION)
        places_.regionAnswered();
    currentView()->showValues();
}

void FiltersMediator::reset()
{
    // A city list still on its way could otherwise arrive after the reset.
    places_.stopLoading();
    filters_->resetValues();
    currentView()->resetButtonsAndLabels();
}

void FiltersMediator::refreshLabels()
{
    // Choices are stored as displayed texts, so those in the old language no longer match any row.
    // The lists are rebuilt first and the choices reset afterwards.
    filters_->refreshCollections();
    filters_->resetValues();
    if (currentView())
        currentView()->refreshLabels();
}

void FiltersMediator::takePosition()
{
    geolocation_->watch(positionWatch_, POSITION_INTERVAL, [this](GeoPosition fix) {
        // Stored before the watch is cleared, because clearing drops this very listener. One
        // position is enough.
        position_ = fix;
        positionWatch_.clear();
    });
}

QString FiltersMediator::getSelectedTimeRange() const
{
    // A text that yields no number gives 0 and so no limit. With 7 on the 10th of a month, the
    // search starts at the 3rd, written as year, month and day.
    const int daysBack = ValueTable::timeRanges().valueOf(filters_->defaultTimeRange).toInt();
    return daysBack == 0 ? QString() : clock_->localTime().date().addDays(-daysBack).toString(Qt::ISODate);
}

QString FiltersMediator::getStringSearch() const
{
    return currentView() && currentView()->searchbarInput ? currentView()->searchbarInput->text() : QString();
}

void FiltersMediator::sendSearchRequest()
{
    if (TextInput* input = currentView()->searchbarInput)
        input->dropFocus();
    else if (filters_->dealType)
        gameModel->previousView = filters_->dealType->filtersTitle();

    PropertySearch::Query query{Constants::DATABASE_PROPERIES_URL, filterVariables(), searchText()};
    query.setPlace(*filters_);
    // Without a value, the variable is left out altogether.
    if (query.text)
        query.variables.set("search", *query.text);
    propertySearch_.send(listeners, query, APPLYING_FILTERS, AN_ERROR_OCCURED,
                         [this](const Record& page) { searchQuerryComplete(page); });
}

std::optional<QString> FiltersMediator::searchText() const
{
    // A screen without a search bar refines an earlier search and so passes on that search's text.
    // With a search bar, an empty field means no text.
    if (!currentView()->searchbarInput)
        return results_->searchedString;
    const QString text = getStringSearch();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

UrlVariables FiltersMediator::filterVariables() const
{
    const FiltersModel& filters = *filters_;
    UrlVariables variables;
    // An empty value stands for a filter that is not set, so the calls below need no tests of
    // their own.
    const auto add = [&variables](const char* name, const QString& value) {
        if (!value.isEmpty())
            variables.set(name, value);
    };

    // The three variables go together or not at all: they need a known position and a radius that
    // is one of the offered rows. A latitude of 50.45 is sent as "50.450000".
    if (position_ && filters.radius.contains(filters.selectedRadius)) {
        add("radius", filters.selectedRadius);
        add("lat", QString::number(position_->latitude, 'f', DEGREE_DECIMALS));
        add("lon", QString::number(position_->longitude, 'f', DEGREE_DECIMALS));
    }
    if (filters.dealType)
        add("deal_type", filters.dealType->apiValue);
    for (const auto& [name, limit] : filters.roomLimits())
        add(name, limit);
    add("currency", ValueTable::currencies().valueOf(filters.selectedCurrency));
    add("min_price", unlessOpen(filters.minPrice, NO_MIN_PRICE));
    add("max_price", unlessOpen(filters.maxPrice, NO_MAX_PRICE));
    add("min_update", getSelectedTimeRange());
    add("ordering", ValueTable::orderings().valueOf(filters.selectedSorting));
    add("property_type", ValueTable::propertyTypes().valueOf(filters.selectedPropertyType));
    return variables;
}

void FiltersMediator::searchQuerryComplete(const Record& page)
{
    // The page replaces the earlier results even when it has no matches; the user then stays on
    // this screen.
    results_->resultsObject = page;
    if (page["count"].integer() <= 0) {
        popups->info(PopUpEvent::NO_FILTERED_RESULTS_FOUND());
        return;
    }
    // The result screens take their later titles from the search's deal type.
    const DealType* deal = filters_->dealType;
    if (deal)
        search_->searchType = deal->title();
    navigator->open(Screen::ResultsView);
    navigator->setTitle(deal ? deal->filtersTitle() : FILTERS());
}
