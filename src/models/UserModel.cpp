#include "models/UserModel.h"

#include <algorithm>

namespace {

bool holdsId(const Record& ids, qint64 id)
{
    return std::ranges::any_of(ids, [id](const Record& held) { return !held.isNull() && held.integer() == id; });
}

} // namespace

UserModel::UserModel()
{
    load();
}

void UserModel::setSavedProperties(const Record& value)
{
    store("savedProperties", savedProperties_ = value);
    listingsChanged.fire();
}

void UserModel::setOwnedProperties(const Record& value)
{
    store("ownedProperties", ownedProperties_ = value);
    listingsChanged.fire();
}

void UserModel::generateJSONFormattedResponse(const QByteArray& value)
{
    userInformation_.set("token", Record::parse(value)["token"]);
    setUserInformation(userInformation_);
}

void UserModel::signout()
{
    ++signOutCount_;
    store_.clear();
    load();
}

bool UserModel::isOwned(qint64 id) const
{
    return holdsId(ownedProperties_, id);
}

bool UserModel::isSaved(qint64 id) const
{
    return isLoggedIn_ && holdsId(savedProperties_["saved_properties_ids"], id);
}

void UserModel::load()
{
    isLoggedIn_ = store_["isLoggedIn"].isTruthy();
    const auto stored = [this](const char* key, bool (Record::*hasRightType)() const, const Record& fallback) {
        return isLoggedIn_ && (store_[key].*hasRightType)() ? store_[key] : fallback;
    };
    userInformation_ = stored("userInformation", &Record::isObject, Record::object());
    savedSearches_ = stored("savedSearches", &Record::isList, Record::list());
    savedProperties_ = stored("savedProperties", &Record::isObject, Record::object());
    ownedProperties_ = stored("ownedProperties", &Record::isList, Record::list());
    usertype_ = static_cast<int>(stored("usertype", &Record::isInteger, -1).integer());
}

void UserModel::store(std::string_view key, const Record& value)
{
    store_.set(key, value);
    store_.flush();
}
