/*
 * Sends a signed-out user to the log-in; otherwise shows the stored results page if it is marked
 * as the user's own, or loads the first page before showing it.
 */
#include "mediators/OwnPropertiesMediator.h"

#include "customComponents/CountLine.h"
#include "flows/OwnListings.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/vo/Listing.h"

void OwnPropertiesMediator::viewAdded(OwnPropertiesView& view)
{
    announce("OwnPropertiesPage", TextConstants::OWN_PROPERTIES());
    // Going back leads here from any edit form, also one that was opened from a search's results.
    if (!user_->isLoggedIn())
        navigator->open(Screen::LogInView, TextConstants::LOG_IN());
    else if (results_->resultsObject[Listing::OWN_PAGE].isTruthy())
        showList(view);
    else
        own_->loadFirstPage(listeners, [this, &view](const Record&) { showList(view); });
}

void OwnPropertiesMediator::showList(OwnPropertiesView& view)
{
    // The count comes from the shared model, not from the record handed to the callback, so
    // `loadFirstPage` has to store its page there before it calls back.
    view.countLine->setCount(results_->resultsObject["count"].integer());
    window_.open(listeners, *view.list);
    view.list->events().listen(ListingItem::TRIGGERED, listeners, [](ListingItem* item) { item->editOwnProperty(); });
}
