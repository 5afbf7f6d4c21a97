#pragma once

#include "flows/CityWalk.h"
#include "models/vo/DrumData.h"
#include "platform/wiring/EventDispatcher.h"

class ChoiceRow;

/// Drives the region and city rows of a screen: it opens their pickers, shows the answers and loads the cities.
class PlacePicker {
public:
    /// The ids by which the listing forms know the two answers.
    static constexpr auto REGION_BUTTON = "regionButton";
    static constexpr auto CITY_BUTTON = "cityButton";

    /// `visit` is the mediator's listener set; `failureText` is shown when the cities cannot be loaded.
    PlacePicker(ListenerSet& visit, Screen screen, TextKey failureText);

    /// For one visit. The city row stays disabled until the first cities have arrived.
    void attach(ChoiceRow& region, ChoiceRow& city);
    /// Shows the picker's answer and, for a province, starts loading its cities.
    void regionAnswered();
    /// True if a city is chosen.
    bool cityAnswered();
    /// Loads the cities of the chosen province in place of any load under way.
    void getCityList();
    void stopLoading() { walk_.clear(); }

    /// One of the two pickers is about to open.
    Signal<> opening;

private:
    void open(DrumData request, const char* initializer);

    Inject<EventDispatcher> dispatcher_;
    Inject<FiltersModel> filters_;
    CityWalk cityWalk_;
    ListenerSet& visit_;
    ListenerSet walk_{&visit_};
    Screen screen_;
    TextKey failureText_;
    ChoiceRow* region_ = nullptr;
    ChoiceRow* city_ = nullptr;
};
