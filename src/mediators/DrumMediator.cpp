/*
 * Runs the drum picker from request to answer. showDrum() keeps the request, because the buttons
 * are tapped later and need to know who asked and for what. On OK, the asking screen and the drum
 * type select the method that writes the chosen row into the model; then the picker closes and an
 * event goes to the screen. The event carries only a name, not the chosen value, so the model must
 * be written before it is sent.
 */
#include "mediators/DrumMediator.h"

#include "controllers/PopupsController.h"
#include "events/FilterValuesChange.h"
#include "events/GameEvent.h"
#include "events/PopUpEvent.h"
#include "events/SettingsValuesChange.h"
#include "models/FiltersModel.h"
#include "models/SettingsModel.h"
#include "platform/controls/Button.h"
#include "platform/controls/List.h"

namespace {

constexpr Duration PRESELECTION_SCROLL = 500ms;

void preselect(List& list, int row)
{
    list.setSelectedIndex(row);
    list.scrollToSelection(PRESELECTION_SCROLL);
}

/// The screens that may ask, and how each is answered.
const std::map<Screen, EventType<QString>>& answers()
{
    // A new screen that opens the picker needs an entry here, or its choice is dropped without an
    // answer.
    static const std::map<Screen, EventType<QString>> ANSWERS{
        {Screen::FiltersView, FilterValuesChange::VALUE_CHANGE},
        {Screen::SearchView, FilterValuesChange::SEARCH_VALUE_CHANGE},
        {Screen::MapSearchView, FilterValuesChange::MAP_SEARCH_VALUE_CHANGE},
        {Screen::AddPropertyView, FilterValuesChange::ADD_PROPERTY_VALUE_CHANGE},
        {Screen::EditPropertyView, FilterValuesChange::EDIT_PROPERTY_VALUE_CHANGE},
        {Screen::SettingsView, SettingsValuesChange::VALUE_CHANGE},
    };
    return ANSWERS;
}

bool isListingForm(Screen screen)
{
    return screen == Screen::AddPropertyView || screen == Screen::EditPropertyView;
}

} // namespace

void DrumMediator::showDrum(const DrumData& request)
{
    // close() sends the counterpart, so each way out of the picker has to pass through it.
    dispatcher_->dispatch(PopUpEvent::LOWER_VIEWS_OPACITY);
    request_ = request;
    DrumView& view = *currentView();
    view.initializeDrum(request);
    listeners.onTap(view.drumOkButton, [this] { drumOkButtonEventHandler(); });
    listeners.onTap(view.drumCancelButton, [this] { drumCancelButtonEventHandler(); });
    // A late answer may change the screen under the picker, which then has nobody left to choose for.
    dispatcher_->listen(GameEvent::CHANGEVIEW, listeners, [this] { close(); });

    // A range finds its two rows from the texts in the model, while a single column relies on the
    // index that came with the request.
    if (request.isRange()) {
        preselect(*view.drumMinList, FiltersModel::getSelectedItemIndex(request.data, range().min));
        preselect(*view.drumMaxList, FiltersModel::getSelectedItemIndex(request.data, range().max));
    } else {
        preselect(*view.singleColumnList, request.selectedItemIndex);
    }
}

void DrumMediator::drumCancelButtonEventHandler()
{
    close();
    // The map search is answered on Cancel too, with the model left as it was.
    if (request_.retrieveView == Screen::MapSearchView)
        answer();
}

void DrumMediator::viewRemoved()
{
    // close() clears the flag before it destroys the drums, so a removal that close() itself
    // causes does not run it again.
    if (popups_->isDrumShown)
        close();
}

void DrumMediator::drumOkButtonEventHandler()
{
    const DrumView& view = *currentView();
    const Screen screen = request_.retrieveView;
    const QString& type = request_.drumType;
    // Each screen has the model written only for what it can ask; nobody else is answered at all.
    if (!answers().contains(screen)) {
        close();
        return;
    }
    if (request_.isRange()) {
        // Only the filters screen has a range written. Another screen in the table is still
        // answered, with the model unchanged.
        if (screen == Screen::FiltersView)
            writeRange(view.drumMinList->selectedIndex(), view.drumMaxList->selectedIndex());
    } else if (const int row = view.singleColumnList->selectedIndex(); isListingForm(screen)) {
        writeFormChoice(row);
    } else if (screen == Screen::SettingsView) {
        writeLanguage(row);
    } else if (screen == Screen::FiltersView || type == DrumType::REGION || type == DrumType::CITY) {
        // The search and map screens get here for a region or a city only; what else they ask for
        // is not written.
        writeSearchChoice(row);
    }
    // The rows have been read by now, as closing destroys the drums. Closing goes before the
    // answer, so that a picker opened in response to it is not closed again.
    close();
    answer();
}

void DrumMediator::close()
{
    popups_->isDrumShown = false;
    listeners.clear();
    // The view may be gone already when viewRemoved() leads here.
    if (currentView())
        currentView()->destroyDrums();
    dispatcher_->dispatch(PopUpEvent::HIGHER_VIEWS_OPACITY);
}

DrumMediator::Range DrumMediator::range()
{
    // Every range other than rooms is taken as a price.
    if (request_.drumType == DrumType::ROOMS)
        return {filters_->minNumberOfRooms, filters_->maxNumberOfRooms, TextConstants::NO_MIN(),
                TextConstants::NO_MAX()};
    return {filters_->minPrice, filters_->maxPrice, TextConstants::NO_MIN_PRICE(), TextConstants::NO_MAX_PRICE()};
}

void DrumMediator::writeRange(int minRow, int maxRow)
{
    // The struct is const, but its min and max are references into the model, so the assignments
    // below change the model itself.
    const Range ends = range();
    // A row of -1 is outside the list, so value() falls back to the text for an open end.
    ends.min = request_.data.value(minRow, ends.noMin);
    // The upper end never lies below the lower one: with rows 4 and 2, max(4, 2) takes row 4 and
    // both ends become equal. A maxRow of -1 leaves the upper end open.
    ends.max = maxRow < 0 ? ends.noMax : request_.data[std::max(minRow, maxRow)];
}

// Without a choice, a search falls back to the first row, or to no place at all.
void DrumMediator::writeSearchChoice(int row)
{
    FiltersModel& filters = *filters_;
    const QString& type = request_.drumType;
    // Types that need no more than one text written. A type that is not in the table yields a null
    // pointer and goes on to the branches below.
    const QHash<QString, QString*> fields{
        {DrumType::TIME, &filters.defaultTimeRange},
        {DrumType::PROPERTY, &filters.selectedPropertyType},
        {DrumType::CURRENCY, &filters.selectedCurrency},
        {DrumType::SORT, &filters.selectedSorting},
    };
    if (QString* field = fields.value(type)) {
        *field = request_.data.value(std::max(0, row));
    } else if (type == DrumType::RADIUS) {
        // Without a choice the radius stays as it is.
        filters.selectedRadius = request_.data.value(row, filters.selectedRadius);
    } else if (type == DrumType::REGION) {
        filters.selectedRegionName = request_.data.value(row, filters.selectedRegionName);
        // The ids run parallel to the rows. For row -1 the name stays but the id becomes empty,
        // which is what marks that no place is chosen.
        filters.selectedRegionID = request_.ids.value(row);
    } else if (type == DrumType::CITY) {
        filters.selectedCityName = request_.data.value(row, filters.selectedCityName);
        filters.selectedCityID = request_.ids.value(row);
    }
}

void DrumMediator::writeLanguage(int row)
{
    if (request_.drumType == DrumType::LANGUAGE)
        settings_->selectedLanguage = request_.data.value(std::max(0, row));
}

// Without a choice, a form gets the text by which it knows an unfilled row.
void DrumMediator::writeFormChoice(int row)
{
    FiltersModel& filters = *filters_;
    const QString& type = request_.drumType;
    const QHash<QString, QString*> fields{
        {DrumType::DEAL_TYPE, &filters.selectedFiltersDealTypes},
        {DrumType::PROPERTY, &filters.selectedPropertyType},
        {DrumType::CURRENCY, &filters.selectedCurrency},
        {DrumType::REGION, &filters.selectedRegionName},
        {DrumType::CITY, &filters.selectedCityName},
    };
    if (QString* field = fields.value(type))
        *field = request_.data.value(row, TextConstants::SELECT());

    // On a listing form the type SORT writes minNumberOfRooms, not a sorting. Region and city ids
    // keep their old value when no row is chosen, unlike in a search, so here the text of SELECT()
    // tells that a place is missing, not an empty id.
    if (type == DrumType::SORT)
        filters.minNumberOfRooms = request_.data.value(row, "0");
    else if (type == DrumType::REGION)
        filters.selectedRegionID = request_.ids.value(row, filters.selectedRegionID);
    else if (type == DrumType::CITY)
        filters.selectedCityID = request_.ids.value(row, filters.selectedCityID);
}

void DrumMediator::answer()
{
    // A listing form gets back the initializer it sent along; other screens get the drum type.
    const QString what = isListingForm(request_.retrieveView) ? request_.initializer : request_.drumType;
    // at() throws for a screen outside the table. The OK handler has tested for that, and Cancel
    // answers only the map search, which is in it.
    dispatcher_->dispatch(answers().at(request_.retrieveView), what);
}
