/*
 * Opens the region and city pickers with the rows' current values, and writes the answers that the
 * filters model holds back into the rows. A chosen region resets the city and starts the walk
 * through its cities, whose arrival enables the city row.
 */
#include "mediators/PlacePicker.h"

#include "customComponents/ChoiceRow.h"
#include "events/PopUpEvent.h"
#include "models/FiltersModel.h"

PlacePicker::PlacePicker(ListenerSet& visit, Screen screen, TextKey failureText)
    : visit_(visit), screen_(screen), failureText_(failureText)
{
}

void PlacePicker::attach(ChoiceRow& region, ChoiceRow& city)
{
    region_ = &region;
    city_ = &city;
    city_->setEnabled(false);
    visit_.onTap(region_, [this] { open(filters_->regionPicker(region_->value()), REGION_BUTTON); });
    visit_.onTap(city_, [this] { open(filters_->cityPicker(city_->value()), CITY_BUTTON); });
}

void PlacePicker::regionAnswered()
{
    if (filters_->selectedRegionID.isEmpty()) {
        region_->setValue(TextConstants::SELECT());
        return;
    }
    region_->setValue(filters_->selectedRegionName);
    city_->setValue(TextConstants::SELECT());
    // A city belongs to its province, so the stored id goes together with the row's text.
    filters_->selectedCityID.clear();
    getCityList();
}

bool PlacePicker::cityAnswered()
{
    const bool chosen = !filters_->selectedCityID.isEmpty();
    city_->setValue(chosen ? filters_->selectedCityName : TextConstants::SELECT());
    return chosen;
}

void PlacePicker::getCityList()
{
    // Ends the walk for a province chosen earlier, so that two walks never run at once.
    walk_.clear();
    cityWalk_.start(walk_, failureText_, [this] { city_->setEnabled(true); });
}

void PlacePicker::open(DrumData request, const char* initializer)
{
    request.retrieveView = screen_;
    request.initializer = initializer;
    // Fired before the picker is asked for, so that a listener can make room for it first.
    opening.fire();
    dispatcher_->dispatch(PopUpEvent::SHOW_DRUM, request);
}
