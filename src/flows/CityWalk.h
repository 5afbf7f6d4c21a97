#pragma once

#include "TextConstants.h"
#include "flows/Portal.h"

class FiltersModel;
class Popups;

/// Loads the localities of the chosen province into the filters model. The progress popup goes with the first page.
class CityWalk {
public:
    void start(ListenerSet& owner, TextKey failureText, const Action& onPage);

private:
    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<FiltersModel> filters_;
};
