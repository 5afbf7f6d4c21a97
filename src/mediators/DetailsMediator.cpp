/*
 * Shows the details overlay and keeps the rest of the application in step with it. The view gets
 * either the one listing chosen on the map or the whole result list, opened at the chosen listing.
 * Each listing it then reports is first written into the details model, because sendSavedState()
 * takes the current listing from there.
 */
#include "mediators/DetailsMediator.h"

#include "models/DetailsModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "platform/display/LayerManager.h"

void DetailsMediator::postConstruct()
{
    // Bound to the mediator's lifetime, since the event has to be heard while no details view
    // exists.
    dispatcher->listen(PopUpEvent::SHOW_DETAILS_COMPONENT, lifetime, [this] { popupLayer_->setView<DetailsView>(); });
}

void DetailsMediator::viewAdded(DetailsView& view)
{
    analytics->logPage("PropertyDetailsPage");
    navigator->setTitle(TextConstants::DETAILS());
    dispatcher->listen(PopUpEvent::DESTROY_DETAILS_COMPONENT, listeners, [&view] { view.dispose(); });
    // The answer to a save may come when another listing is shown, so the header is always told about the one in view.
    user_->listingsChanged.listen(listeners, [this] { sendSavedState(); });
    view.listingShown.listen(listeners, [this](const Record& listing) {
        details_->currentProperty = listing;
        if (!details_->isComingFromMap)
            details_->resultsObject = listing;
        sendSavedState();
    });

    // Comes after the listener above, so that a listing reported while the view fills is not
    // missed.
    if (details_->isComingFromMap)
        view.showListings({details_->currentProperty}, 0);
    else
        openPager(view);
}

void DetailsMediator::openPager(DetailsView& view)
{
    const Record chosen = details_->resultsObject;
    const Record::Items all =
        results_->allResults.empty() ? results_->resultsObject["results"].items() : results_->allResults;
    // A match of the whole record goes before a match of the id alone. The second pass serves a
    // chosen record that differs from its entry in the list.
    auto found = std::ranges::find_if(all, [&](const Record& listing) { return listing.isSameAs(chosen); });
    if (found == all.end())
        found = std::ranges::find_if(all, [&](const Record& listing) { return listing["id"].isSameAs(chosen["id"]); });

    // A listing found third opens the pager at index 2; one that is not in the list is shown
    // alone.
    if (found == all.end())
        view.showListings({chosen}, 0);
    else
        view.showListings(all, static_cast<int>(found - all.begin()));
}

void DetailsMediator::sendSavedState()
{
    const qint64 id = details_->currentProperty["id"].integer();
    // The saved state goes out first, so that for an own listing hiding the button has the last
    // word.
    dispatcher->dispatch(HeaderChangeEvent::CHANGE_SAVE_BUTTON_FUNCTION, {.propertyIsSaved = user_->isSaved(id)});
    if (user_->isOwned(id))
        dispatcher->dispatch(HeaderChangeEvent::HIDE_SAVE_BUTTON);
}
