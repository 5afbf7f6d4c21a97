#pragma once

#include "platform/storage/DeviceStore.h"
#include "platform/storage/IdIndex.h"
#include "platform/storage/SecretStore.h"
#include "platform/wiring/Injector.h"
#include "platform/wiring/Signal.h"

/// The account, kept on the device so that a sign-in outlasts a restart. Its records are shared, not copied: whoever
/// edits one in place calls `flush` or a setter afterwards. The password is never here, and the token is in the
/// system's keyring wherever one answers. The store says signed in only once the token is safe, so that no start
/// finds a sign-in without its token.
class UserModel {
public:
    /// All that a sign-in loads, gathered before any of it is kept.
    struct Account {
        QString token;
        Record userInformation = Record::object();
        Record savedSearches = Record::list();
        Record savedProperties = Record::object();
        Record ownedProperties = Record::list();
        int usertype = -1;
    };

    UserModel();

    bool isLoggedIn() const { return isLoggedIn_; }
    Record userInformation() const { return userInformation_; }
    Record savedSearches() const { return savedSearches_; }
    /// Only the first page, but its `saved_properties_ids` cover every saved listing.
    Record savedProperties() const { return savedProperties_; }
    /// What the user has published, by id.
    Record ownedProperties() const { return ownedProperties_; }
    int usertype() const { return usertype_; }

    void setIsLoggedIn(bool value);
    void setUserInformation(const Record& value) { store("userInformation", userInformation_ = value); }
    void setSavedSearches(const Record& value) { store("savedSearches", savedSearches_ = value); }
    void setSavedProperties(const Record& value);
    void setOwnedProperties(const Record& value);
    void setUsertype(int value) { store("usertype", usertype_ = value); }
    void flush();

    /// Takes the token out of a token answer and puts it in the keyring. Throws `JsonError`, and changes nothing, for
    /// a text that is not JSON.
    void generateJSONFormattedResponse(const QByteArray& value);
    /// Signs in with a whole account at once, in place of whoever was signed in. The token goes to the keyring, and
    /// the store says signed in once it is there.
    void signIn(Account account);
    /// Leaves nothing of the user, in memory, on the device or in the keyring.
    void signout();

    QString token() const { return token_; }
    bool isOwned(qint64 id) const;
    bool isSaved(qint64 id) const;
    /// Changes at every sign-out, which tells an answer meant for an earlier user.
    int signOutCount() const { return signOutCount_; }
    /// Runs the action now while a user is signed in, or once the stored sign-in has its token from the keyring.
    void whenSignedIn(ListenerSet& owner, const Action& action);

    /// The saved or the own listings were set.
    Signal<> listingsChanged;
    /// The stored sign-in has its token from the keyring, after the start.
    Signal<> signedInAgain;

private:
    /// Where the token is safe, which decides whether the store may say signed in.
    enum class TokenHome { Nowhere, Keyring, File };

    void load();
    void indexListings();
    /// A sign-in over a stored one that this run could not use drops it.
    void dropUnclaimed();
    void takeStoredUser();
    void readToken();
    /// The token moves to the keyring, and leaves the file only once the keyring has it. The answer counts only while
    /// the token it wrote is still the user's.
    void keepToken();
    void store(std::string_view key, const Record& value);

    Inject<SecretStore> secrets_;
    DeviceStore store_{*Inject<DataFolder>(), "savedUser"};
    bool isLoggedIn_ = false;
    Record userInformation_;
    Record savedSearches_;
    Record savedProperties_;
    Record ownedProperties_;
    /// Looked up for every card shown, and long lists of ids must not cost a card their length.
    IdIndex savedIds_{[this] { listingsChanged.fire(); }};
    IdIndex ownIds_{[this] { listingsChanged.fire(); }};
    int usertype_ = -1;
    int signOutCount_ = 0;

    QString token_;
    TokenHome home_ = TokenHome::Nowhere;
    /// The store holds a sign-in whose token has not come from the keyring: it is kept for a later start, until
    /// someone signs in.
    bool unclaimed_ = false;
    /// The keyring's answers about the present user's token.
    ListenerSet secretWork_;
};
