/*
 * Saves the current filters as a search on the portal, runs a saved search, and deletes one. The
 * user model's list changes only after the portal has confirmed, so a failed request leaves it as
 * it was. The address that the portal gives a new search is stored as its `url`, by which
 * `removed` finds the entry later. Saving and deleting run under the object's own `lifetime`,
 * while running a search ends with the owner passed in.
 */
#include "flows/SavedSearches.h"

#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/FiltersModel.h"
#include "models/GameModel.h"
#include "models/ResultsModel.h"
#include "models/SavedSearchQuery.h"
#include "models/SearchModel.h"
#include "models/UserModel.h"
#include "utils/Formats.h"

using namespace TextConstants;

namespace {
constexpr int CREATED = 201;
constexpr std::array DELETED{200, 202, 204};
} // namespace

void SavedSearches::saveCurrent()
{
    if (!user_->isLoggedIn()) {
        popups_->show({MUST_BE_LOGGED_IN_SEARCH(), C_PopupMessageType::LOGIN});
        return;
    }
    if (filters_->selectedRegionID.isEmpty()) {
        popups_->info(SELECT_A_REGION(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
        return;
    }

    const SavedSearchQuery query(*filters_);
    Record search = Record::object();
    UrlVariables form;
    for (const auto& [name, value] : {std::pair("region", query["region_id"]),
                                      {"deal_type", query["deal_type"]},
                                      {"property_type", query["property_type"]},
                                      {"query", query.toJson()}}) {
        // An empty value is left out of both, so the stored search has the same fields as the form
        // that was sent.
        if (!value.isEmpty()) {
            search.set(name, value);
            form.set(name, value);
        }
    }

    const auto keep = [this, search](const Record&, const HttpResponse& response) mutable {
        // Another successful status counts as a failure too, and nothing is stored.
        if (response.status != CREATED) {
            popups_->failure();
            return;
        }
        search.set("created", Formats::createdStamp(clock_->localTime()));
        search.set("url", response.location);
        Record searches = user_->savedSearches();
        searches.append(search);
        user_->setSavedSearches(searches);
        popups_->info(SEARCH_SAVED());
    };
    popups_->loading(lifetime, SAVING());
    portal_->post(Constants::SAVED_SEARCHES_URL).withFormat().withToken().withForm(form).send(lifetime, keep, [this] {
        popups_->failure();
    });
}

void SavedSearches::getSearchResults(ListenerSet& owner, const SavedSearchQuery& query, const Record& region)
{
    PropertySearch::Query search{Constants::DATABASE_PROPERIES_URL, query.searchVariables()};
    search.region = region["name"].text();
    if (const QString text = query["search"]; !text.isEmpty())
        search.text = text;

    propertySearch_.send(owner, search, SEARCHING, AN_ERROR_OCCURED, [this, query, region](const Record& page) {
        results_->resultsObject = page;
        // The filters change only once the answer is here, so a failed search leaves them as they
        // stood.
        query.applyTo(*filters_, region);
        if (filters_->dealType)
            search_->searchType = filters_->dealType->title();
        navigator_->open(Screen::ResultsView, SAVED_SEARCHES());
    });
}

void SavedSearches::deleteSavedSearch(const QString& url)
{
    // One set for each address, made at the first deletion and used again after a failed one.
    // Entries of a `std::map` stay in place when others are added, so the set handed to `send`
    // stays valid.
    ListenerSet& deletion = deletions_.try_emplace(url, &lifetime).first->second;
    if (deletion.isActive())
        return;
    const auto onAnswer = [this, url](const Record&, const HttpResponse& response) {
        if (std::ranges::count(DELETED, response.status) > 0)
            removed(url);
        else
            popups_->failure();
    };
    // A POST that names the real method in its form. As it is not a safe request, it is sent once
    // and not tried again.
    portal_->post(url).withToken().withForm({{"_method", "delete"}}).send(deletion, onAnswer, [this] {
        popups_->failure();
    });
}

void SavedSearches::removed(const QString& url)
{
    Record searches = user_->savedSearches();
    std::erase_if(searches.editItems(), [&](const Record& search) { return search["url"].text() == url; });
    user_->setSavedSearches(searches);

    // The screen is built again, unless the user has left it. With nothing left to show it has its own message.
    const bool rebuilds = game_->forgetCurrent(Screen::SavedSearchesView);
    if (rebuilds)
        navigator_->open(Screen::SavedSearchesView);
    // If the screen was rebuilt, the message needs a search that remains: with two left it is
    // shown, with none it is not. If the user has left the screen, it is shown in either case.
    if (!rebuilds || searches.size() > 0)
        popups_->info(SEARCH_IS_DELETED());
}
