#pragma once

#include "flows/Portal.h"
#include "models/UserModel.h"
#include "models/constants/Screen.h"

class EventDispatcher;
class Navigator;
class OwnListings;
class Popups;
class SignOut;
struct GameModel;

/// Signs a user in and loads the whole account, behind a progress popup. Until every step has succeeded the account
/// lives here alone, and its requests carry its token; the user model, the store and the keyring get it only at the
/// end, and a failure on the way leaves nobody signed in.
class AccountSync : public SharedObject {
public:
    /// What differs between the places where one can sign in.
    struct Variant {
        /// The screen that gives way to the profile at the end; without one, the user stays where they are.
        std::optional<Screen> form;
        /// Whether the person and the user type are asked again at once, a counted number of times, rather than
        /// after growing pauses.
        bool givesUp = false;
        /// Runs after the message that nobody was signed in, whether the token was refused or a later step failed.
        Action onRefused = [] {};
    };

    /// Takes the place of a sign-in that is still running.
    void signIn(const QString& email, const QString& password, Variant variant);

private:
    using RecordHandler = std::function<void(const Record&)>;

    void onLoginComplete(const QString& email, const Record& tokenAnswer);
    void getUserInfo();
    void getUserType();
    void getSavedUserPropvertiesFromString();
    void getSavedSearches();
    void getOwnedProperties();
    void getSavedProperties();
    /// The chain and the request beside it each call it once they have succeeded.
    void finishWhenBothDone();
    void fail();

    PortalRequest accountRequest(const QString& address) const;
    /// Fetches a page that holds the user's own record and nothing else.
    void getOwnRecord(const QString& path, const RecordHandler& onRecord, int infoTryCount = 0);
    void addToUserInformation(const Record::Members& members);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<EventDispatcher> dispatcher_;
    Inject<OwnListings> ownListings_;
    Inject<SignOut> signOut_;
    Inject<UserModel> user_;
    Inject<GameModel> game_;

    Variant variant_;
    /// The requests of the sign-in and its progress popup.
    ListenerSet chain_{&lifetime};
    UserModel::Account account_;
    /// How many of the chain and the request beside it have yet to succeed.
    int stillRunning_ = 0;
};
