/*
 * Walks the localities under the selected region behind a progress popup and replaces the model's
 * main cities in one go, when the last page is in.
 */
#include "flows/CityWalk.h"

#include "flows/PageWalk.h"
#include "flows/Popups.h"
#include "models/FiltersModel.h"

void CityWalk::start(ListenerSet& owner, TextKey failureText, const Action& onPage)
{
    popups_->loading(owner, TextConstants::LOADING());
    const UrlVariables query{{"page_size", "1000"},
                             {"ordering", "-subdomain,name"},
                             {"kind", "locality"},
                             {"parent_tree", filters_->selectedRegionID}};
    // A later page must not take away a popup that the user has caused since.
    const auto pageArrived = [this, onPage, isFirst = true]() mutable {
        onPage();
        if (std::exchange(isFirst, false))
            popups_->hide();
    };
    // Without an `onStopped`, a walk that passes 10,000 records or meets a link twice ends in
    // `onFailure` as well, and the cities gathered until then are dropped.
    PageWalk{
        .first = portal_->get(Constants::DATABASE_REGIONS_URL).withQuery(query).withFormat(),
        .follow = [this](const QString& link) { return portal_->get(link); },
        .onDone = [this](const Record& cities) { filters_->mainCities = cities.items(); },
        .onFailure = [this, failureText](const Record::Items&) { popups_->info(failureText()); },
        .onPage = pageArrived,
    }
        .start(owner);
}
