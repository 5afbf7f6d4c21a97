#include "flows/AccountSync.h"

#include "Constants.h"
#include "events/SlideMenuEvent.h"
#include "flows/Navigator.h"
#include "flows/OwnListings.h"
#include "flows/PageWalk.h"
#include "flows/Popups.h"
#include "flows/SignOut.h"
#include "models/GameModel.h"
#include "models/UserModel.h"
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
    if (const qsizetype start = address.indexOf(format); start >= 0)
        page.set(link, address.remove(start, format.size()));
}

} // namespace

void AccountSync::signIn(const QString& email, const QString& password, Variant variant)
{
    run_.clear();
    variant_ = std::move(variant);
    failureUntold_ = false;
    popups_->loading(chain_, TextConstants::LOGGING_IN());

    // The answer has been read already: only its token is handed on, not a text of any size to read again.
    const auto proceed = [this, email](const Record& answer) {
        onLoginComplete(email, Record::object({{"token", answer["token"]}}).toJson());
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

void AccountSync::onLoginComplete(const QString& email, const QByteArray& tokenAnswer)
{
    // The Back key can bring a signed-in user to the form, where someone else may sign in.
    if (user_->isLoggedIn() && user_->userInformation()["username"].text() != email)
        signOut_->forgetUser();

    user_->setUserInformation(Record::object({{"username", email}}));
    user_->generateJSONFormattedResponse(tokenAnswer);
    user_->setIsLoggedIn(true);
    dispatcher_->dispatch(SlideMenuEvent::CHANGE_SIGN_IN_BUTTON_LABEL);
}

void AccountSync::getUserInfo()
{
    getOwnRecord(Constants::USER_PERSON_URL, [this](const Record& person) {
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
        user_->setUsertype(static_cast<int>(user["usertype"].integer()));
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
    };
    accountRequest(Constants::USER_URL).resending().send(run_, store, [this] {
        failureUntold_ = chain_.isActive();
        if (!failureUntold_)
            popups_->failure();
    });
}

void AccountSync::getSavedSearches()
{
    PageWalk{
        .first = accountRequest(Constants::SAVED_SEARCHES_URL).resending(),
        .follow = [this](const QString& link) { return accountRequest(link); },
        .onDone =
            [this](const Record::Items& searches) {
                user_->setSavedSearches(Record::list(searches));
                getOwnedProperties();
            },
        .onFailure =
            [this](const Record::Items& searches) {
                if (!searches.empty())
                    user_->setSavedSearches(Record::list(searches));
                popups_->failure();
            },
    }
        .start(chain_);
}

void AccountSync::getOwnedProperties()
{
    ownListings_->refreshIds(chain_, [this] { getSavedProperties(); });
}

void AccountSync::getSavedProperties()
{
    const auto store = [this](Record page) {
        cutFormat(page, "next");
        cutFormat(page, "previous");
        user_->setSavedProperties(page);
        finish();
    };
    accountRequest(Constants::SAVED_PROPERTIES_URL).resending().send(chain_, store, [this] { popups_->failure(); });
}

void AccountSync::finish()
{
    if (variant_.form && game_->forgetCurrent(*variant_.form))
        navigator_->open(Screen::ProfileView, TextConstants::PROFILE());
    chain_.clear();
    if (failureUntold_)
        popups_->failure();
}

PortalRequest AccountSync::accountRequest(const QString& address) const
{
    return portal_->get(address).withFormat().withToken();
}

void AccountSync::getOwnRecord(const QString& path, const RecordHandler& onRecord, int infoTryCount)
{
    const auto read = [this, onRecord](const Record& page) {
        if (page["results"].size() == 0)
            popups_->failure();
        else
            onRecord(page["results"].at(0));
    };
    if (!variant_.givesUp) {
        accountRequest(path).resending().send(chain_, read, [this] { popups_->failure(); });
        return;
    }
    accountRequest(path).send(chain_, read, [=, this] {
        if (infoTryCount < PortalRequest::MAX_RESENDS) {
            getOwnRecord(path, onRecord, infoTryCount + 1);
        } else {
            signOut_->run();
            popups_->failure();
        }
    });
}

void AccountSync::addToUserInformation(const Record::Members& members)
{
    for (const auto& [key, value] : members)
        user_->userInformation().set(key, value);
    user_->flush();
}
