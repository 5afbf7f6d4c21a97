/*
 * Turns the user's stored page of saved entries into a results page by fetching the listing behind
 * each entry. `loadFirstPage` gives the entries to `walk`, which starts a few chains of `getNext`;
 * each chain asks for another entry when its answer arrives. The chains share one `Walk`, kept
 * alive by their callbacks, and the last arrival calls `done` with the listings in the order of
 * the entries.
 */
#include "flows/SavedListings.h"

#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/vo/Listing.h"

struct SavedListings::Walk {
    Record entries;
    OnListings done;
    OnEntry onEntry;
    Record::Items listings;
    std::vector<bool> hasArrived;
    qsizetype asked = 0;
    qsizetype arrived = 0;
    /// The first entry still awaited, which the progress tells.
    qsizetype awaited = 0;
};

void SavedListings::openList(ListenerSet& owner)
{
    loadFirstPage(owner, [this] { navigator_->open(Screen::SavedPropertiesView, TextConstants::SAVED_PROPERTIES()); });
}

void SavedListings::loadFirstPage(ListenerSet& owner, const Action& done)
{
    const Record stored = user_->savedProperties();
    if (stored["results"].size() == 0) {
        popups_->info(PopUpEvent::NO_RESULTS_FOUND());
        return;
    }
    // Shown before `walk` sends anything, so that the requests come under this popup's deadline.
    popups_->loading(owner, TextConstants::LOADING());
    walk(owner, stored["results"], [this, stored, done](const Record::Items& listings) {
        results_->searchedString.reset();
        results_->searchedRegion.clear();
        results_->searchedCity.clear();
        results_->resultsObject = Record::object({{"count", stored["count"]},
                                                  {"next", stored["next"]},
                                                  {"previous", stored["previous"]},
                                                  {"results", Record::list(listings)},
                                                  {Listing::SAVED_PAGE, true}});
        done();
        popups_->hide();
    });
}

bool SavedListings::isCurrent(const Record& page) const
{
    const auto isPointedAt = [](const Record& listing, const Record& entry) {
        return listing["id"].integer() == entry["property"].integer();
    };
    // Ids are compared in order, so an entry added, removed or moved makes the page out of date.
    return page[Listing::SAVED_PAGE].isTruthy() &&
           std::ranges::equal(page["results"], user_->savedProperties()["results"], isPointedAt);
}

void SavedListings::walk(ListenerSet& owner, const Record& entries, OnListings done, OnEntry onEntry)
{
    const auto state = std::make_shared<Walk>(Walk{entries, std::move(done), std::move(onEntry)});
    state->listings.resize(entries.size());
    state->hasArrived.resize(entries.size());
    if (entries.size() == 0) {
        state->done(state->listings);
        return;
    }
    state->onEntry(0);
    // `getNext` raises `asked`. With 10 entries this asks for 0 to 3, and each arrival then asks
    // for one more, so that at most four are under way.
    for (int started = 0; started < LISTINGS_AT_ONCE && state->asked < entries.size(); ++started)
        getNext(owner, state);
}

void SavedListings::getNext(ListenerSet& owner, const std::shared_ptr<Walk>& walk)
{
    const qsizetype index = walk->asked++;
    const Record entry = walk->entries.at(index);
    const auto take = [this, &owner, walk, index](const Record& listing) {
        walk->listings[index] = listing;
        walk->hasArrived[index] = true;
        if (++walk->arrived == walk->entries.size()) {
            walk->done(walk->listings);
            return;
        }
        const qsizetype awaited = walk->awaited;
        // Stays within the vector because the last arrival has returned above, so some entry is
        // still missing. With five entries, if 1 and 2 came first, the arrival of 0 moves
        // `awaited` from 0 to 3 and `onEntry(3)` runs.
        while (walk->hasArrived[walk->awaited])
            ++walk->awaited;
        if (walk->awaited != awaited)
            walk->onEntry(static_cast<int>(walk->awaited));
        if (walk->asked < walk->entries.size())
            getNext(owner, walk);
    };
    // A failure goes through `take` as well: an entry that never arrived would keep `arrived`
    // short of the total, and `done` would not run.
    portal_->get(entry["property_detail"].text())
        .withFormat()
        .withToken()
        .expecting(Shapes::identified)
        .send(owner, take, [take, entry] { take(Listing::placeholder(entry["property"])); });
}
