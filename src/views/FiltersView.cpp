/*
 * Builds the filter screen in two stages and keeps its texts in step with the shared FiltersModel.
 * postConstruct only lays the background; initContent then adds the keyword and deal type if
 * needed, the scrolling rows and the footer. Rows and footer buttons are created without texts,
 * and refreshLabels fills them in, ending with showValues. Data flows from the model to the rows
 * here, except for the deal type, which the tab bar writes back. Nothing but postConstruct may run
 * before initContent, because the other methods use the row pointers unchecked.
 */
#include "views/FiltersView.h"

#include "TextConstants.h"
#include "customComponents/ChoiceRow.h"
#include "customComponents/SearchBar.h"
#include "customComponents/Styles.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TabBar.h"
#include "platform/controls/TextInput.h"

using namespace TextConstants;

void FiltersView::postConstruct()
{
    Styles::addBackground(*this);
}

void FiltersView::initContent(const FiltersModel::InitScreen& initializeScreen)
{
    // The name of the opening view decides the mode; any other name counts as refining a search,
    // which keeps the model's values and leaves searchbarInput and filtersTabBar null.
    const bool fromMenu = initializeScreen.mainView == "SlidingMenuView";
    if (fromMenu) {
        filters_->resetValues();
        addKeywordAndDealType();
    }
    // From the menu the rows start three header heights down, leaving room for the keyword and the
    // tabs; otherwise one. With a header of 100 that is 300 or 100.
    addRows((fromMenu ? 3 : 1) * Metrics().header);
    addFooter();
    // Has to come last, since it writes to each row and to both footer buttons.
    refreshLabels();
}

void FiltersView::showValues()
{
    const FiltersModel& filters = *filters_;
    // Trims both ends, so "1 " and " 3" become "1 - 3"; two empty limits leave just the dash with
    // its spaces.
    const auto range = [](const QString& min, const QString& max) { return min.trimmed() + " - " + max.trimmed(); };
    propertyTypeSelector->setValue(filters.selectedPropertyType);
    numberOfRoomsSelector->setValue(range(filters.minNumberOfRooms, filters.maxNumberOfRooms));
    priceRangeSelector->setValue(range(filters.minPrice, filters.maxPrice));
    currencySelector->setValue(filters.selectedCurrency);
    // Whether a region or city is chosen is judged by its ID, not its name, so a leftover name
    // without an ID is not shown.
    regionSelector->setValue(filters.selectedRegionID.isEmpty() ? SELECT() : filters.selectedRegionName);
    citySelector->setValue(filters.selectedCityID.isEmpty() ? SELECT() : filters.selectedCityName);
    timeRangeSelector->setValue(filters.defaultTimeRange);
    radiusSelector->setValue(filters.selectedRadius.isEmpty() ? SELECT() : filters.selectedRadius);
    sortingSelector->setValue(filters.selectedSorting);
}

// Only reads the model: the values must have been reset before this call, or the old ones are
// shown again. The city row is disabled as well, and the keyword is cleared where there is one.
void FiltersView::resetButtonsAndLabels()
{
    showValues();
    citySelector->setEnabled(false);
    if (searchbarInput)
        searchbarInput->setText({});
}

void FiltersView::refreshLabels()
{
    // The tab bar is tested first, so the deal type is read here only after addKeywordAndDealType
    // has set it.
    const bool countsBeds = filtersTabBar && filters_->dealType->isDailyRent();
    if (filtersTabBar) {
        for (const DealType& deal : DealType::ALL)
            filtersTabBar->tab(deal.number)->setLabel(deal.title());
    }
    propertyTypeSelector->setTitle(PROPERTY_TYPE());
    numberOfRoomsSelector->setTitle(countsBeds ? NUMBER_OF_BEDS() : NUMBER_OF_ROOMS());
    priceRangeSelector->setTitle(PRICE());
    currencySelector->setTitle(CURRENCY());
    regionSelector->setTitle(REGION());
    citySelector->setTitle(CITY());
    timeRangeSelector->setTitle(ADDED_TIME());
    radiusSelector->setTitle(RADIUS());
    sortingSelector->setTitle(SORT_BY());
    resetButton->setLabel(RESET());
    applyButton->setLabel(APPLY());
    showValues();
}

void FiltersView::addKeywordAndDealType()
{
    const Metrics m;
    auto* bar = add<SearchBar>(SearchBar::Kind::Passive, Constants::DARK_GREY_TEXT);
    searchbarInput = bar->input();

    // The gap under the search bar is at least a tenth of a header. With a header of 100, a field
    // height of 70 gives 15, while 90 would give 5 and is raised to 10.
    const qreal top = bar->bottom() + std::max(0.1 * m.header, (m.header - m.field.height()) / 2);
    filtersTabBar = named(Styles::addTabBar(*this, top, {FOR_SALE(), FOR_RENT(), FOR_HOLIDAY()}), "filtersTabBar");
    // Starts on the first deal type. Tab indexes are used as positions in DealType::ALL, and
    // refreshLabels finds tabs by deal.number, so both orders must agree with the tabs.
    filters_->dealType = &DealType::ALL.front();
    filtersTabBar->changed.listen(listeners, [this](int index) {
        filters_->dealType = &DealType::ALL.at(index);
        // Switching tabs can change the rooms title to beds, so the labels are set again.
        refreshLabels();
    });
}

void FiltersView::addRows(qreal top)
{
    const Metrics m;
    // The height is what remains between `top` and the footer: on a screen 1000 high with a footer
    // of 80, a top of 300 leaves 620.
    container = named(place<ScrollContainer>({0, top, m.width, m.height - m.footer - top}, Qt::Vertical), "container");
    const auto addRow = [this](const char* name) {
        return named(ChoiceRow::addTo(*container->content, {}, {}, Constants::DARK_GREY_TEXT), name);
    };
    propertyTypeSelector = addRow("propertyTypeSelector");
    numberOfRoomsSelector = addRow("numberOfRoomsSelector");
    priceRangeSelector = addRow("priceRangeSelector");
    currencySelector = addRow("currencySelector");
    regionSelector = addRow("regionSelector");
    citySelector = addRow("citySelector");
    timeRangeSelector = addRow("timeRangeSelector");
    radiusSelector = addRow("radiusSelector");
    sortingSelector = addRow("sortingSelector");
}

void FiltersView::addFooter()
{
    Sprite* footer = Styles::addFooter(*this);
    const QRectF half(0, 0, footer->width() / 2, footer->height());
    resetButton = named(footer->place<Button>(half, QString(), Styles::flatButton()), "resetButton");
    applyButton =
        named(footer->place<Button>(half.translated(half.width(), 0), QString(), Styles::flatButton()), "applyButton");
}
