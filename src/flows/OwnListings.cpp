/*
 * Fetches the user's own listings in two ways: a walk over the pages that keeps only the ids, and
 * a single first page for the list screen. `refreshIds` and `fetchIds` share `walkIds` and differ
 * in the token they send and in what becomes of the ids. `openList` builds on `loadFirstPage`,
 * which fills the results model before its callback runs, so the new screen finds the page there.
 */
#include "flows/OwnListings.h"

#include "Constants.h"
#include "flows/Navigator.h"
#include "flows/PageWalk.h"
#include "flows/Popups.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/vo/Listing.h"

void OwnListings::refreshIds(ListenerSet& owner, const Action& done)
{
    // Runs too when the walk stops at a bound, and then stores only the ids gathered so far.
    const auto storeIds = [this, done](const Record& ids) {
        user_->setOwnedProperties(ids);
        done();
    };
    walkIds(
        owner, [](PortalRequest request) { return request.withToken(); }, storeIds, done);
}

void OwnListings::fetchIds(ListenerSet& owner, const QString& token,
                           const std::function<void(const Record& ids)>& onIds, const Action& onFailure)
{
    walkIds(
        owner, [token](PortalRequest request) { return request.withToken(token); }, onIds, onFailure);
}

void OwnListings::walkIds(ListenerSet& owner, const Authorize& authorize,
                          const std::function<void(const Record& ids)>& onIds, const Action& onFailure)
{
    const auto gather = [onIds](const Record& listings) {
        Record ids = Record::list();
        for (const Record& listing : listings)
            ids.append(listing["id"]);
        onIds(ids);
    };
    // Only the ids are read, so that every own listing's id fits in the budget, however many there are.
    const auto request = [this, authorize](const QString& address) {
        // Followed links pass through here like the first address, so each page is asked for with
        // the token.
        return authorize(portal_->get(address)).reading(&Shapes::pageIds());
    };
    PageWalk{
        .first = request(Constants::OWNED_PROPERTIES_URL),
        .follow = request,
        .onDone = gather,
        .onFailure = [onFailure](const Record::Items&) { onFailure(); },
        .onStopped = gather,
        .maxRecords = MAX_ID_PAGES * PageWalk::MAX_RECORDS / PageWalk::MAX_PAGES,
        .maxPages = MAX_ID_PAGES,
    }
        .start(owner);
}

void OwnListings::openList(ListenerSet& owner, const std::function<void(const Record&)>& onPage)
{
    loadFirstPage(owner, [this, onPage](const Record& page) {
        // The caller's part comes first, since opening the screen ends its visit before `open`
        // returns.
        onPage(page);
        navigator_->open(Screen::OwnPropertiesView, TextConstants::OWN_PROPERTIES());
    });
}

void OwnListings::loadFirstPage(ListenerSet& owner, const std::function<void(const Record&)>& onPage)
{
    popups_->loading(owner, TextConstants::LOADING());
    const auto open = [this, onPage](Record page) {
        // An empty page replaces the list too, or going back to it would show what has been deleted.
        page.set(Listing::OWN_PAGE, true);
        results_->resultsObject = page;
        // With a count of zero `onPage` does not run, so `openList` stays on the screen it was
        // called from, and the info popup takes the place of the progress popup.
        if (page["count"].integer() == 0) {
            popups_->info(TextConstants::NO_PROPERTIES_TO_EDIT(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
            return;
        }
        onPage(page);
        popups_->hide();
    };
    firstPage().send(owner, open, [this] { popups_->failure(); });
}

PortalRequest OwnListings::firstPage() const
{
    return portal_->get(Constants::OWNED_PROPERTIES_URL).withToken();
}
