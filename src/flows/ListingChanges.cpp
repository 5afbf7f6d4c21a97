/*
 * Sends the update or the delete of the current result, one at a time, and leads on to another
 * screen only while the watched one is still there. `running_` carries the requests, and while it
 * is active a further change is turned away. `screen_` is cleared when the watched view is
 * disposed, which also cancels a step that waits on it.
 */
#include "flows/ListingChanges.h"

#include "PendingPhotos.h"
#include "flows/Navigator.h"
#include "flows/OwnListings.h"
#include "flows/Popups.h"
#include "models/GameModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "platform/display/FrameLoop.h"
#include "platform/display/LayerManager.h"

namespace {

/// The lists and the Back key still lead to the old record, and must not bring its old values back. The status tells
/// of one answer only, and a later one need not repeat it.
void overwrite(Record listing, const Record& answer)
{
    // `listing` is a handle to the shared record, so what is set here shows wherever that record
    // is held. Members that the answer lacks keep their values.
    for (const auto& [key, value] : answer.members()) {
        if (key != "status")
            listing.set(key, value);
    }
}

} // namespace

void ListingChanges::applyChangesToProperty(const Record& body)
{
    if (running_.isActive())
        return;
    watchScreen();
    const Record listing = results_->currentResultObject;
    const bool hasPhotos = !Constants::cameraArray().empty();
    const auto done = [this, listing, hasPhotos](const Record& answer) {
        // `onStored` has done this once already, but the uploads may have given the answer an
        // `images` list since.
        overwrite(listing, answer);
        updated(ListingSender::isUnplaced(answer), hasPhotos);
    };
    popups_->loading(running_, TextConstants::UPDATING());
    sender_.update(running_, listing, body,
                   {.onStored = [listing](const Record& answer) { overwrite(listing, answer); },
                    .onDone = done,
                    .onFailure = [this] { popups_->failure(); }});
}

void ListingChanges::watchScreen()
{
    // Lets go of the view watched before, together with a delayed step that would still lead away
    // from it.
    screen_.clear();
    views_->layer().childSprites().back()->disposed.listen(screen_, [this] { screen_.clear(); });
}

void ListingChanges::updated(bool isUnplaced, bool hadPhotos)
{
    if (!isUnplaced) {
        popups_->info(TextConstants::PROPERTY_SAVED());
        if (screen_.isActive()) {
            frames_->delayedCall(screen_, Popups::INFO_DURATION,
                                 [this] { navigator_->open(Screen::ProfileView, TextConstants::PROFILE()); });
        }
        return;
    }
    popups_->info(TextConstants::REGION_ERROR(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
    if (hadPhotos && screen_.isActive())
        navigator_->open(Screen::EditPropertyView, TextConstants::EDIT_PROPERTY());
}

void ListingChanges::deleteCurrentProperty()
{
    if (running_.isActive())
        return;
    watchScreen();
    // Read before sending, as another result may be current by the time the answer comes.
    const qint64 id = results_->currentResultObject["id"].integer();
    portal_->remove(Constants::DATABASE_PROPERIES_URL + QString::number(id) + '/')
        .withToken()
        .send(
            running_, [this, id](const Record&) { deleted(id); }, [this] { popups_->failure(); });
}

void ListingChanges::deleted(qint64 id)
{
    Record ids = user_->ownedProperties();
    std::erase_if(ids.editItems(), [id](const Record& owned) { return owned.integer() == id; });
    user_->setOwnedProperties(ids);
    // The list that Back has led to still shows the listing.
    if (game_->isCurrent(Screen::OwnPropertiesView))
        watchScreen();
    if (screen_.isActive())
        ownListings_->openList(screen_);
    else
        popups_->info(TextConstants::PROPERTY_DELETED());
}
