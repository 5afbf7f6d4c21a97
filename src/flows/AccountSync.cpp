/*
 * Posts the credentials for a token, then fetches the person and the user type one after the
 * other. From there two branches run side by side: one loads the saved searches, the ids of the
 * user's own listings and the saved properties in turn, the other the saved ids in the user's
 * record. The answers gather in `account_`, which goes to the user model once both branches are
 * done. All requests are bound to `chain_`, so clearing it drops the whole sign-in at once.
 */
#include "flows/AccountSync.h"

#include "Constants.h"
#include "events/SlideMenuEvent.h"
#include "flows/Navigator.h"
#include "flows/OwnListings.h"
#include "flows/PageWalk.h"
#include "flows/Popups.h"
#include "flows/SignOut.h"
#include "models/GameModel.h"
#include "models/UserShapes.h"

namespace {

bool holdsToken(const Record& answer)
{
    return UserShapes::isToken(answer["token"]);
}

/// Whoever follows a stored link adds the format variable again.
void cutFormat(Record& page, const char* link)
{
    const QString format = "&format=json";
    QString address = page[link].text();
    // Cuts the first occurrence and keeps what follows: "?limit=5&format=json&offset=5" becomes
    // "?limit=5&offset=5". A link without the variable is not written back.
    if (const qsizetype start = address.indexOf(format); start >= 0)
        page.set(link, address.remove(start, format.size()));
}

} // namespace

void AccountSync::signIn(const QString& email, const QString& password, Variant variant)
{
    // Comes first, so that a late answer to an earlier sign-in cannot write into the new account
    // or call the new variant.
    chain_.clear();
    variant_ = std::move(variant);
    account_ = {};
    popups_->loading(chain_, TextConstants::LOGGING_IN());

    const auto proceed = [this, email](const Record& answer) {
        onLoginComplete(email, answer);
        getUserInfo();
    };
    const auto refuse = [this] {
        popups_->info(PopUpEvent::INVALID_USER_DATA());
        variant_.onRefused();
    };
    portal_->post(Constants::USER_AUTH)
        .withForm({{"username", email}, {"password", password}})
        .expecting(holdsToken)
        .send(chain_, proceed, refuse);
}

void AccountSync::onLoginComplete(const QString& email, const Record& tokenAnswer)
{
    // The Back key can bring a signed-in user to the form, where someone else may sign in.
    if (user_->isLoggedIn() && user_->userInformation()["username"].text() != email) {
        // The other user is forgotten as soon as the new token is there, not at the end. The same
        // user signing in again keeps the old data until the new account is complete.
        signOut_->forgetUser();
        dispatcher_->dispatch(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL);
    }
    account_.token = tokenAnswer["token"].text();
    account_.userInformation = Record::object({{"username", email}});
    // One for each branch that `getUserType` starts. It has to be set before either of them can
    // count it down.
    stillRunning_ = 2;
}

void AccountSync::getUserInfo()
{
    getOwnRecord(Constants::USER_PERSON_URL, [this](const Record& person) {
        // The id is the person's `user` field, which refers to the user's record.
        addToUserInformation({{"first_name", person["first_name"]},
                              {"last_name", person["last_name"]},
                              {"phones", person["phones"]},
                              {"id", person["user"]}});
        getUserType();
    });
}

void AccountSync::getUserType()
{
    getOwnRecord(Constants::USER_URL, [this](const Record& user) {
        account_.usertype = static_cast<int>(user["usertype"].integer());
        // Neither call waits for its answer, so the branches may finish in either order.
        getSavedSearches();
        getSavedUserPropvertiesFromString();
    });
}

void AccountSync::getSavedUserPropvertiesFromString()
{
    const auto store = [this](const Record& page) {
        const Record user = page["results"].at(0);
        addToUserInformation({{"saved_searches", user["saved_searches"]},
                              {"saved_properties_ids", user["saved_properties__properties_ids"]}});
        finishWhenBothDone();
    };
    accountRequest(Constants::USER_URL).resending().send(chain_, store, [this] { fail(); });
}

void AccountSync::getSavedSearches()
{
    PageWalk{
        .first = accountRequest(Constants::SAVED_SEARCHES_URL).resending(),
        .follow = [this](const QString& link) { return accountRequest(link); },
        .onDone =
            [this](const Record& searches) {
                // Stored before the next step starts, since the account is handed over as soon as
                // the last step of both branches is done.
                account_.savedSearches = searches;
                getOwnedProperties();
            },
        .onFailure = [this](const Record::Items&) { fail(); },
    }
        .start(chain_);
}

void AccountSync::getOwnedProperties()
{
    const auto keep = [this](const Record& ids) {
        account_.ownedProperties = ids;
        getSavedProperties();
    };
    // The ids only mark the user's own listings, so a walk that fails leaves them as they were and fails nothing.
    ownListings_->fetchIds(chain_, account_.token, keep, [this, keep] { keep(user_->ownedProperties()); });
}

void AccountSync::getSavedProperties()
{
    const auto store = [this](Record page) {
        cutFormat(page, "next");
        cutFormat(page, "previous");
        account_.savedProperties = page;
        finishWhenBothDone();
    };
    accountRequest(Constants::SAVED_PROPERTIES_URL).resending().send(chain_, store, [this] { fail(); });
}

void AccountSync::finishWhenBothDone()
{
    // The first branch to finish takes the count from 2 to 1 and returns; the second takes it to 0
    // and goes on.
    if (--stillRunning_ > 0)
        return;
    // Hands the account over and leaves an empty one behind, so the token does not linger here.
    user_->signIn(std::exchange(account_, {}));
    if (variant_.form && game_->forgetCurrent(*variant_.form))
        navigator_->open(Screen::ProfileView, TextConstants::PROFILE());
    dispatcher_->dispatch(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL);
    // Also takes away the progress popup, which is bound to the chain.
    chain_.clear();
}

void AccountSync::fail()
{
    // Stops the other branch before anything else, so it can neither complete the account nor fail
    // a second time and run `onRefused` twice.
    chain_.clear();
    account_ = {};
    // Whoever was signed in before went with the form's new sign-in, or is the same user signing in again.
    if (user_->isLoggedIn())
        signOut_->forgetUser();
    dispatcher_->dispatch(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL);
    popups_->failure();
    variant_.onRefused();
}

PortalRequest AccountSync::accountRequest(const QString& address) const
{
    // The token is read as the request is built, so this works only after `onLoginComplete` has
    // stored it.
    return portal_->get(address).withFormat().withToken(account_.token);
}

void AccountSync::getOwnRecord(const QString& path, const RecordHandler& onRecord, int infoTryCount)
{
    // A page without results counts as a failure, so `onRecord` always gets a first record.
    const auto read = [this, onRecord](const Record& page) {
        if (page["results"].size() == 0)
            fail();
        else
            onRecord(page["results"].at(0));
    };
    if (!variant_.givesUp) {
        accountRequest(path).resending().send(chain_, read, [this] { fail(); });
        return;
    }
    // The count starts at 0 and goes up with each repeat, so a limit of 3 would allow four
    // requests in all before the sign-in fails.
    accountRequest(path).send(chain_, read, [=, this](const HttpResponse& response) {
        // An answer too large to read, or in a coding that does not unpack, would only be fetched again.
        if (infoTryCount < PortalRequest::MAX_RESENDS && !response.isRefusedAnswer())
            getOwnRecord(path, onRecord, infoTryCount + 1);
        else
            fail();
    });
}

void AccountSync::addToUserInformation(const Record::Members& members)
{
    for (const auto& [key, value] : members)
        account_.userInformation.set(key, value);
}
