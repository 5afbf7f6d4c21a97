#pragma once

#include "platform/storage/DeviceStore.h"
#include "platform/wiring/Injector.h"
#include "platform/wiring/Signal.h"

/// The account, kept on the device so that a sign-in outlasts a restart. Its records are shared, not copied: whoever
/// edits one in place calls `flush` or a setter afterwards. The password is never here.
class UserModel {
public:
    UserModel();

    bool isLoggedIn() const { return isLoggedIn_; }
    Record userInformation() const { return userInformation_; }
    Record savedSearches() const { return savedSearches_; }
    /// Only the first page, but its `saved_properties_ids` cover every saved listing.
    Record savedProperties() const { return savedProperties_; }
    /// What the user has published, by id.
    Record ownedProperties() const { return ownedProperties_; }
    int usertype() const { return usertype_; }

    void setIsLoggedIn(bool value) { store("isLoggedIn", isLoggedIn_ = value); }
    void setUserInformation(const Record& value) { store("userInformation", userInformation_ = value); }
    void setSavedSearches(const Record& value) { store("savedSearches", savedSearches_ = value); }
    void setSavedProperties(const Record& value);
    void setOwnedProperties(const Record& value);
    void setUsertype(int value) { store("usertype", usertype_ = value); }
    void flush() const { store_.flush(); }

    /// Takes the token out of a token answer. Throws `JsonError`, and changes nothing, for a text that is not JSON.
    void generateJSONFormattedResponse(const QByteArray& value);
    /// Leaves nothing of the user, in memory or on the device.
    void signout();

    QString token() const { return userInformation_["token"].text(); }
    bool isOwned(qint64 id) const;
    bool isSaved(qint64 id) const;
    /// Changes at every sign-out, which tells an answer meant for an earlier user.
    int signOutCount() const { return signOutCount_; }

    /// The saved or the own listings were set.
    Signal<> listingsChanged;

private:
    void load();
    void store(std::string_view key, const Record& value);

    DeviceStore store_{*Inject<DataFolder>(), "savedUser"};
    bool isLoggedIn_ = false;
    Record userInformation_;
    Record savedSearches_;
    Record savedProperties_;
    Record ownedProperties_;
    int usertype_ = -1;
    int signOutCount_ = 0;
};
