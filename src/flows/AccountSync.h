#pragma once

#include "flows/Portal.h"
#include "models/constants/Screen.h"

class EventDispatcher;
class Navigator;
class OwnListings;
class Popups;
class SignOut;
struct GameModel;

/// Signs a user in and loads the whole account into the user model, behind a progress popup. Once the token has come
/// the user is signed in, and a later failure leaves what was loaded until then.
class AccountSync : public SharedObject {
public:
    /// What differs between the places where one can sign in.
    struct Variant {
        /// The screen that gives way to the profile at the end; without one, the user stays where they are.
        std::optional<Screen> form;
        /// Whether the sign-in is undone when the person or the user type cannot be had.
        bool givesUp = false;
        /// Runs after the message that there is no token for this e-mail and password.
        Action onRefused = [] {};
    };

    /// Takes the place of a sign-in that is still running.
    void signIn(const QString& email, const QString& password, Variant variant);

private:
    using RecordHandler = std::function<void(const Record&)>;

    void onLoginComplete(const QString& email, const QByteArray& tokenAnswer);
    void getUserInfo();
    void getUserType();
    void getSavedUserPropvertiesFromString();
    void getSavedSearches();
    void getOwnedProperties();
    void getSavedProperties();
    void finish();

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
    ListenerSet run_{&lifetime};
    /// The steps that follow one another, and their progress popup.
    ListenerSet chain_{&run_};
    /// The request beside the chain has failed, and its message waits for the chain's end.
    bool failureUntold_ = false;
};
