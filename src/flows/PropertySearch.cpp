#include "flows/PropertySearch.h"

#include "flows/Popups.h"
#include "models/FiltersModel.h"
#include "models/RequstModel.h"
#include "models/ResultsModel.h"

void PropertySearch::Query::setPlace(const FiltersModel& filters)
{
    // A name stays in the model after its id is cleared, and then means nothing.
    if (!filters.selectedRegionID.isEmpty()) {
        region = filters.selectedRegionName;
        variables.set("region", filters.selectedRegionID);
    }
    if (!filters.selectedCityID.isEmpty()) {
        city = filters.selectedCityName;
        variables.set("region", filters.selectedCityID);
    }
}

void PropertySearch::send(ListenerSet& owner, Query query, TextKey progressText, TextKey failureText, OnAnswer onAnswer)
{
    query.variables.set("format", "json");
    request_->urlVariables = query.variables;
    popups_->loading(owner, progressText());

    // The description changes only with the results, since Back may lead to the list of the search before.
    const auto describe = [this, query, onAnswer = std::move(onAnswer)](const Record& page) {
        results_->searchedString = query.text;
        results_->searchedRegion = query.region;
        results_->searchedCity = query.city;
        onAnswer(page);
    };
    portal_->get(query.path).withQuery(query.variables).send(owner, describe, [this, failureText] {
        popups_->info(failureText());
    });
}
