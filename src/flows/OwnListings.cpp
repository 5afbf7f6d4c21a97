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
    const auto storeIds = [this, done](const Record::Items& listings) {
        Record ids = Record::list();
        for (const Record& listing : listings)
            ids.append(listing["id"]);
        user_->setOwnedProperties(ids);
        done();
    };
    PageWalk{
        .first = firstPage(),
        .follow = [this](const QString& link) { return portal_->get(link).withToken(); },
        .onDone = storeIds,
        .onFailure = [done](const Record::Items&) { done(); },
    }
        .start(owner);
}

void OwnListings::openList(ListenerSet& owner, const std::function<void(const Record&)>& onPage)
{
    loadFirstPage(owner, [this, onPage](const Record& page) {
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
