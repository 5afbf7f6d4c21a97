#include "models/UserModel.h"

#include "models/UserShapes.h"

#include <QDebug>

#include <algorithm>

namespace {

const QString TOKEN_KEY = "token";

} // namespace

UserModel::UserModel()
{
    load();
    if (unclaimed_)
        readToken();
    else if (home_ == TokenHome::File)
        keepToken();
    else
        // A sign-out that the end of the process cut short may have left its token behind.
        secrets_->remove(secretWork_, TOKEN_KEY, [](SecretStore::Outcome) {});
}

void UserModel::setIsLoggedIn(bool value)
{
    store("isLoggedIn", isLoggedIn_ = value);
}

void UserModel::setSavedProperties(const Record& value)
{
    store("savedProperties", savedProperties_ = value);
    savedIds_.reset(savedProperties_["saved_properties_ids"]);
    listingsChanged.fire();
}

void UserModel::setOwnedProperties(const Record& value)
{
    store("ownedProperties", ownedProperties_ = value);
    ownIds_.reset(ownedProperties_);
    listingsChanged.fire();
}

void UserModel::flush()
{
    // The file holds the token only where no keyring does.
    if (home_ == TokenHome::File)
        userInformation_.set("token", token_);
    else
        userInformation_.remove("token");
    store_.set("isLoggedIn", isLoggedIn_ && home_ != TokenHome::Nowhere);
    store_.flush();
}

void UserModel::generateJSONFormattedResponse(const QByteArray& value)
{
    token_ = Record::parse(value)["token"].text();
    home_ = TokenHome::Nowhere;
    flush();
    keepToken();
}

void UserModel::signIn(Account account)
{
    dropUnclaimed();
    isLoggedIn_ = true;
    userInformation_ = std::move(account.userInformation);
    savedSearches_ = std::move(account.savedSearches);
    savedProperties_ = std::move(account.savedProperties);
    ownedProperties_ = std::move(account.ownedProperties);
    usertype_ = account.usertype;
    token_ = std::move(account.token);
    home_ = TokenHome::Nowhere;
    store_.set("userInformation", userInformation_);
    store_.set("savedSearches", savedSearches_);
    store_.set("savedProperties", savedProperties_);
    store_.set("ownedProperties", ownedProperties_);
    store_.set("usertype", usertype_);
    flush();
    keepToken();
    indexListings();
    listingsChanged.fire();
}

void UserModel::signout()
{
    ++signOutCount_;
    secretWork_.clear();
    store_.clear();
    secrets_->remove(secretWork_, TOKEN_KEY, [](SecretStore::Outcome) {});
    load();
}

bool UserModel::isOwned(qint64 id) const
{
    return ownIds_.contains(id);
}

bool UserModel::isSaved(qint64 id) const
{
    return isLoggedIn_ && savedIds_.contains(id);
}

void UserModel::whenSignedIn(ListenerSet& owner, const Action& action)
{
    if (isLoggedIn_)
        action();
    else if (unclaimed_)
        signedInAgain.listen(owner, action);
}

void UserModel::load()
{
    const Record signedIn = store_["isLoggedIn"];
    const bool holdsSignIn = signedIn.isBoolean() && signedIn.isTruthy();
    if (holdsSignIn) {
        // Of the shapes that their readers expect, and shared with the store, which writes what they hold by then.
        store_.set("userInformation", UserShapes::userInformation(store_["userInformation"]));
        store_.set("savedSearches", UserShapes::savedSearches(store_["savedSearches"]));
        store_.set("savedProperties", UserShapes::savedProperties(store_["savedProperties"]));
        store_.set("ownedProperties", UserShapes::ownedProperties(store_["ownedProperties"]));
        store_.set("usertype", UserShapes::usertype(store_["usertype"]));
    }
    token_ = holdsSignIn ? store_["userInformation"]["token"].text() : QString();
    home_ = token_.isEmpty() ? TokenHome::Nowhere : TokenHome::File;
    unclaimed_ = holdsSignIn && token_.isEmpty();
    isLoggedIn_ = false;
    userInformation_ = Record::object();
    savedSearches_ = Record::list();
    savedProperties_ = Record::object();
    ownedProperties_ = Record::list();
    usertype_ = -1;
    if (home_ == TokenHome::File)
        takeStoredUser();
    indexListings();
}

void UserModel::takeStoredUser()
{
    isLoggedIn_ = true;
    userInformation_ = store_["userInformation"];
    savedSearches_ = store_["savedSearches"];
    savedProperties_ = store_["savedProperties"];
    ownedProperties_ = store_["ownedProperties"];
    usertype_ = static_cast<int>(store_["usertype"].integer());
}

void UserModel::indexListings()
{
    savedIds_.reset(savedProperties_["saved_properties_ids"]);
    ownIds_.reset(ownedProperties_);
}

void UserModel::readToken()
{
    secrets_->read(secretWork_, TOKEN_KEY, [this](SecretStore::Outcome outcome, const QString& secret) {
        // A locked or silent keyring signs nobody in, and the store stays for a start that can read it.
        if (outcome != SecretStore::Outcome::Done || !UserShapes::isToken(secret)) {
            // A keyring that is locked, refused or did not answer has said so itself.
            if (outcome == SecretStore::Outcome::Missing || outcome == SecretStore::Outcome::Done)
                qWarning("[UserModel] The keyring has no token for the stored sign-in.");
            return;
        }
        unclaimed_ = false;
        token_ = secret;
        home_ = TokenHome::Keyring;
        takeStoredUser();
        indexListings();
        signedInAgain.fire();
        listingsChanged.fire();
    });
}

void UserModel::keepToken()
{
    const auto kept = [this, written = token_, signOuts = signOutCount_](SecretStore::Outcome outcome) {
        // A slow answer for an earlier sign-in must not say signed in for a later one.
        if (token_ != written || signOutCount_ != signOuts)
            return;
        if (outcome == SecretStore::Outcome::Done)
            home_ = TokenHome::Keyring;
        else if (outcome == SecretStore::Outcome::NoService)
            home_ = TokenHome::File;
        else
            // Refused or locked: the token is not put where the keyring would not have it, and this sign-in lasts
            // this run.
            return;
        flush();
    };
    secrets_->write(secretWork_, TOKEN_KEY, token_, kept);
}

void UserModel::store(std::string_view key, const Record& value)
{
    dropUnclaimed();
    store_.set(key, value);
    flush();
}

void UserModel::dropUnclaimed()
{
    if (std::exchange(unclaimed_, false)) {
        secretWork_.clear();
        store_.clear();
    }
}
