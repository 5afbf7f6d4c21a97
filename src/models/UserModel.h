#pragma once

#include "platform/storage/DeviceStore.h"
#include "platform/wiring/Injector.h"
#include "platform/wiring/Signal.h"

/// The one user who may be signed in, mirrored in the device store "savedUser". The getters hand out the model's own
/// records; a change made inside one reaches the device with the next setter or `flush`. The password is never here.
class UserModel {
public:
    UserModel();

    bool isLoggedIn() const { return isLoggedIn_; }
    Record userInformation() const { return userInformation_; }
    Record savedSearches() const { return savedSearches_; }
    /// The first page of the saved listings, with the ids of all of them.
    Record savedProperties() const { return savedProperties_; }
    /// The ids of the user's own listings.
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
