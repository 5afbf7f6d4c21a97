/*
 * Settles where the saved listings screen leads when it appears: visitors go to the log-in screen,
 * users with nothing saved to their profile, and the rest see the list. The list is shown at once
 * if the first page held in the results model is already theirs, otherwise after that page has
 * loaded. Both ways end in showList, which connects the count, the paging window and the bounce.
 */
#include "mediators/SavedPropertiesMediator.h"

#include "customComponents/CountLine.h"
#include "flows/SavedListings.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"

namespace {

/// The list answers a push against its very end by easing back this far.
constexpr qreal REBOUND = 50;
constexpr Duration REBOUND_DURATION = 300ms;

} // namespace

void SavedPropertiesMediator::viewAdded(SavedPropertiesView& view)
{
    announce("SavedPropertiesPage", TextConstants::SAVED_PROPERTIES());
    // The Back key can bring anyone here, and with the first page of any list.
    if (!user_->isLoggedIn())
        navigator->open(Screen::LogInView, TextConstants::LOG_IN());
    else if (user_->savedProperties()["results"].size() == 0)
        navigator->open(Screen::ProfileView, TextConstants::PROFILE());
    else if (saved_->isCurrent(results_->resultsObject))
        showList(view);
    else
        saved_->loadFirstPage(listeners, [this, &view] { showList(view); });
}

void SavedPropertiesMediator::showList(SavedPropertiesView& view)
{
    const auto showCount = [this, &view] { view.countLine->setCount(user_->savedProperties()["count"].integer()); };
    showCount();
    user_->listingsChanged.listen(listeners, showCount);

    ResultsList& list = *view.list;
    window_.open(listeners, list);
    list.events().listen(ListingItem::TRIGGERED, listeners, [](ListingItem* item) { item->showDetails(); });
    list.scrollComplete.listen(listeners, [this, &list] {
        const qreal end = list.maxScrollPosition();
        // With an end at 400, a stop there eases back to 350. A list with nothing to scroll has an
        // end of 0 and stays put, as does one that still has a next page.
        if (end > 0 && list.scrollPosition() >= end && list.isScrollEnabled() && !window_.hasNextPage())
            list.scrollTo(end - REBOUND, REBOUND_DURATION);
    });
}
