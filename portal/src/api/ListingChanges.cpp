#include "api/Endpoints.h"

#include "data/Dice.h"
#include "data/Geography.h"

#include <SQLiteCpp/Transaction.h>

#include <set>

namespace portal {
namespace {

constexpr int STATUS_PLACED = 1;
constexpr int STATUS_NO_REGION = 11;

/// The listing's fields: a JSON body, or one wrapped in the form variable `_content`.
Json contentOf(const Call& call)
{
    const bool wrapped = call.request.form.contains("_content");
    Json content = Json::parse(wrapped ? call.form("_content") : call.request.body, nullptr, false);
    if (!content.is_object())
        refuse(400, "Ожидается объект JSON.");
    return content;
}

/// Clients send numbers as texts, too.
std::optional<long long> numberIn(const Json& value)
{
    return value.is_structured() ? std::nullopt
                                 : wholeNumber(value.is_string() ? value.get<std::string>() : value.dump());
}

/// The value to store in the column of that name; nothing for a field that clients cannot set.
std::optional<Json> checked(const std::string& field, const Json& value)
{
    static const std::set<std::string> TEXTS{"addr_city", "addr_street", "addr_house", "description", "contact_person"};
    static const std::map<std::string, std::set<std::string>> CHOICES{
        {"deal_type", {"sale", "rent", "rent_daily"}},
        {"property_type", {"flat", "house", "plot"}},
        {"currency", {"UAH", "USD", "EUR", "RUB"}},
    };
    const auto require = [&](bool valid) {
        if (!valid)
            refuseField(field, "Недопустимое значение.");
    };

    if (TEXTS.contains(field) || CHOICES.contains(field)) {
        require(value.is_string() && (TEXTS.contains(field) || CHOICES.at(field).contains(value.get<std::string>())));
        return std::make_optional<Json>(value);
    }
    if (field == "price" || field == "rooms" || field == "guests_limit") {
        const auto number = numberIn(value);
        require(number || field != "price");
        return std::make_optional<Json>(number ? Json(*number) : Json());
    }
    if (field == "phones") {
        require(value.is_array() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_string)));
        return std::make_optional<Json>(value.dump());
    }
    return std::nullopt;
}

/// The region that the content names by id, else the listing's present one, else the only locality of the listing's
/// city name. Null when there is none.
Json chooseRegion(Database& database, const Json& content, const Json& listing)
{
    const std::string select = "SELECT id, lat, lon, CASE kind WHEN 'locality' THEN name WHEN 'district' THEN "
                               "(SELECT name FROM regions AS above WHERE above.id = regions.parent_id) END AS city "
                               "FROM regions WHERE ";
    if (content.contains("region"))
        return database.row(select + "id = ?", {numberIn(content["region"]).value_or(0)});
    if (!content.contains("addr_city") && !listing["region_id"].is_null())
        return database.row(select + "id = ?", {listing["region_id"]});
    const Json namesakes = database.rows(select + "kind = 'locality' AND name = ?", {listing["addr_city"]});
    return namesakes.size() == 1 ? namesakes.front() : Json();
}

/// Puts a listing into its region and tells whether there is one.
bool place(Database& database, long long id, const Json& content)
{
    const Json listing = database.row("SELECT region_id, addr_city FROM listings WHERE id = ?", {id});
    const Json region = chooseRegion(database, content, listing);
    if (region.is_null()) {
        database.change("UPDATE listings SET region_id = NULL WHERE id = ?", {id});
        return false;
    }
    if (region["id"] != listing["region_id"]) {
        // There is no street map to look the house up in, so it goes somewhere near the centre.
        Dice dice(id);
        const double northKm = dice.real(-1, 1);
        const Spot spot = moved({region["lat"], region["lon"]}, northKm, dice.real(-1, 1));
        database.change("UPDATE listings SET region_id = ?, addr_city = coalesce(?, addr_city), lat = ?, lon = ? "
                        "WHERE id = ?",
                        {region["id"], region["city"], spot.lat, spot.lon, id});
    }
    return true;
}

/// Writes the content into a listing and tells the record with its status.
Json store(const Call& call, long long id, const Json& content)
{
    for (const auto& member : content.items()) {
        // checked() knows the column names, so no other key reaches the statement.
        if (const auto value = checked(member.key(), member.value()))
            call.database.change("UPDATE listings SET " + member.key() + " = ? WHERE id = ?", {*value, id});
    }
    const bool placed = place(call.database, id, content);
    call.database.change(R"(
        UPDATE listings SET updated = strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime'),
            address = trim(coalesce(addr_city, '') || ', ' || addr_street || ', ' || addr_house, ', ')
        WHERE id = ?)",
                         {id});
    Json record = listingRecord(call, id);
    record["status"] = placed ? STATUS_PLACED : STATUS_NO_REGION;
    return record;
}

} // namespace

Response createListing(Call& call)
{
    const long long user = call.user();
    const Json content = contentOf(call);
    for (const char* field : {"deal_type", "property_type", "price", "currency"}) {
        if (!content.contains(field))
            refuseField(field, "Обязательное поле.");
    }
    SQLite::Transaction transaction(call.database.connection());
    const long long id =
        call.database.insert("INSERT INTO listings (owner_id, email) SELECT id, email FROM users WHERE id = ?", {user});
    const Json record = store(call, id, content);
    transaction.commit();
    return reply(record, 201);
}

Response updateListing(Call& call)
{
    call.requireOwnListing(call.id());
    SQLite::Transaction transaction(call.database.connection());
    const Json record = store(call, call.id(), contentOf(call));
    transaction.commit();
    return reply(record);
}

Response deleteListing(Call& call)
{
    call.requireOwnListing(call.id());
    call.database.change("DELETE FROM listings WHERE id = ?", {call.id()});
    return {204};
}

} // namespace portal
