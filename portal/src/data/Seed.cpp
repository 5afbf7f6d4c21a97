/*
 * Fills an empty database with demo data: currencies, regions, users, listings with photos, and
 * the demo user's saved items. seedIfEmpty() does it all in one transaction, so a failure leaves
 * nothing half filled and a later call can start again. The order counts: listings are placed in
 * the areas that seedRegions() returns, and the saved items look up listings and regions already
 * inserted. User and listing ids are assumed to run from 1 in order of insertion, which relies on
 * tables that start out empty.
 */
#include "data/Seed.h"

#include "data/Offers.h"
#include "data/Secrets.h"

#include <SQLiteCpp/Transaction.h>
#include <SQLiteCpp/VariadicBind.h>

#include <cmath>
#include <numbers>

namespace portal {
namespace {

// This id and the user ids below are those the rows receive by their order of insertion: the
// country is the first region, and the agency the third user. Reordering those inserts would point
// the constants at other rows.
constexpr int COUNTRY = 1;
constexpr int DEMO_USER = 1;
constexpr int AGENCY_USER = 3;
constexpr int OWN_LISTINGS = 23;
constexpr int SAVED_LISTINGS = 24;
// Sixty days, the greatest age given to a listing.
constexpr int OLDEST_SECONDS = 60 * 24 * 3600;
constexpr const char* DEMO_PHONES = R"(["380501234567"])";

/// A currency and its worth in hryvnias.
struct Currency {
    const char* code;
    double uah;
};
constexpr Currency UAH{"UAH", 1};
constexpr Currency USD{"USD", 40};
constexpr Currency EUR{"EUR", 44};
constexpr Currency RUB{"RUB", 0.5};

/// A region in which listings lie: a town, or a district of one.
struct Area {
    int64_t region;
    const Town* town;
    Spot centre;
    double radiusKm;
};

/// A building or plot, which several listings may share.
struct Address {
    Area area;
    std::string street;
    std::string house;
    Spot spot;
};

/// Tells the areas, each repeated in proportion to its share of the listings.
std::vector<Area> seedRegions(Database& database)
{
    SQLite::Statement insert(database.connection(), "INSERT INTO regions (name, kind, parent_id, subdomain, lat, lon) "
                                                    "VALUES (?, ?, nullif(?, 0), ?, ?, ?)");
    const auto add = [&](const char* name, const char* kind, int64_t parent, Spot spot, bool seat = false) {
        // Only the seat of a province gets a subdomain, made from the province's id. The country
        // has id 1 and the first province 2, so the first seat becomes "city2". A parent of 0 is
        // stored as NULL.
        SQLite::bind(insert, name, kind, parent, seat ? "city" + std::to_string(parent) : "", spot.lat, spot.lon);
        insert.exec();
        // A statement that has run must be reset before new values can be bound to it.
        insert.reset();
        return database.connection().getLastInsertRowid();
    };
    add("Украина", "country", 0, {49, 32});
    std::vector<Area> areas;
    for (const Province& province : provinces()) {
        const Town& seat = province.towns.front();
        const int64_t provinceId = add(province.name, "province", COUNTRY, seat.spot);
        for (const Town& town : province.towns) {
            const int64_t townId = add(town.name, "locality", provinceId, town.spot, &town == &seat);
            // Integer division sets the weight: a town of 200 thousand is entered 1 + 2 = 3 times,
            // one below 70 thousand once. The area keeps a pointer into the vector of provinces(),
            // not a copy of the town.
            areas.insert(areas.end(), 1 + town.thousands / 70, {townId, &town, town.spot, town.radiusKm() * 0.8});
            for (const District& district : districts()) {
                // string_view compares the letters; two char pointers would compare addresses.
                // add() runs once per district, and the resulting area is then repeated three
                // times.
                if (std::string_view(district.city) == town.name)
                    areas.insert(areas.end(), 3,
                                 {add(district.name, "district", townId, district.spot), &town, district.spot, 1.5});
            }
        }
    }
    return areas;
}

void seedUsers(Database& database, int rounds)
{
    const char* sql = "INSERT INTO users (email, password_hash, first_name, last_name, phones) VALUES (?, ?, ?, ?, ?)";
    database.insert(sql, {DEMO_EMAIL, hashPassword(DEMO_PASSWORD, rounds), "Анна", "Коваленко", DEMO_PHONES});
    database.insert(sql, {NO_PHONE_EMAIL, hashPassword(DEMO_PASSWORD, rounds), "Олег", "Мельник", "[]"});
    // No password matches an empty hash.
    database.insert(sql, {"agency@domivo.example", "", "Агентство", "Домиво", "[]"});
}

Address inventAddress(Dice& dice, const Area& area)
{
    // Cosine goes north and sine east, so a bearing of 0 points north. Distances are spread evenly
    // along the radius, not over the surface, which crowds addresses towards the centre.
    const double bearing = dice.real(0, 2 * std::numbers::pi);
    const double km = dice.real(0.05, 1) * area.radiusKm;
    return {area, inventStreet(dice), std::to_string(dice.between(1, 120)),
            moved(area.centre, km * std::cos(bearing), km * std::sin(bearing))};
}

std::string inventPhones(Dice& dice)
{
    // Builds the JSON by hand, in the form of DEMO_PHONES. Starting at 1000000 keeps the last part
    // at seven digits without padding: 38, 050 and 1234567 make 380501234567.
    const auto phone = [&] {
        const std::string network = dice.pick({"050", "063", "067", "068", "093", "097"});
        return "\"38" + network + std::to_string(dice.between(1000000, 9999999)) + '"';
    };
    std::string phones = '[' + phone();
    if (dice.percent(30))
        phones += ',' + phone();
    return phones + ']';
}

/// Asking prices have two significant digits.
int64_t askingPrice(double exact)
{
    // The step is one digit below the leading one: 27540 has a step of 1000 and becomes 28000.
    // Below 100 the step stays 1, so 16.2 becomes 16.
    const double step = std::pow(10, std::max(0.0, std::floor(std::log10(exact)) - 1));
    return std::llround(std::round(exact / step) * step);
}

void seedListings(SQLite::Database& connection, const std::vector<Area>& areas, int count)
{
    // A bare ? takes the number after the highest used so far. City, street and house are 9 to 11
    // and are reused to compose the address, so the description is 12 and the age in seconds 17;
    // the bound values must keep this order. Zero rooms or guests and an empty email are stored as
    // NULL.
    SQLite::Statement listing(connection, R"(
        INSERT INTO listings (owner_id, deal_type, property_type, price, currency, rooms, guests_limit, region_id,
            addr_city, addr_street, addr_house, address, description, phones, email, lat, lon, updated)
        VALUES (?, ?, ?, ?, ?, nullif(?, 0), nullif(?, 0), ?, ?9, ?10, ?11, ?9 || ', ' || ?10 || ', ' || ?11, ?, ?,
            nullif(?, ''), round(?, 6), round(?, 6),
            strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime', -? || ' seconds')))");
    SQLite::Statement photo(connection, "INSERT INTO photos (listing_id, scene, caption) VALUES (?, ?, ?)");
    // The fixed seed gives the same listings in each new database, apart from the dates, which
    // count back from now.
    Dice dice(2000);
    Address address{};
    for (int id = 1; id <= count; ++id) {
        const bool own = id <= OWN_LISTINGS;
        // Every fiftieth listing keeps the address of the one before, so that some buildings hold
        // several. Id 1 is never such a one, so the address is set before its first use.
        const bool neighbour = id % 50 == 0;
        if (!neighbour)
            address = inventAddress(dice, dice.pick(areas));
        const Town& town = *address.area.town;
        const Offer offer = inventOffer(dice, town);
        const Currency usual = offer.dealType == "sale" ? USD : UAH;
        // The 30% that leave the usual currency may still draw it again: sales end up in dollars
        // in 70% + 30% * 2/8 = 77.5% of cases.
        const Currency currency = dice.percent(70) ? usual : dice.pick({UAH, UAH, UAH, USD, USD, EUR, EUR, RUB});
        const std::string phones = own ? DEMO_PHONES : inventPhones(dice);
        const std::string email = own                ? DEMO_EMAIL
                                  : dice.percent(30) ? ""
                                                     : "agent" + std::to_string(id % 40) + "@domivo.example";
        // The price goes through hryvnias: 27540 dollars * 40 / 44 is about 25036 euros, rounded
        // to 25000.
        SQLite::bind(listing, own ? DEMO_USER : AGENCY_USER, offer.dealType, offer.propertyType,
                     askingPrice(offer.dollars * USD.uah / currency.uah), currency.code, offer.rooms, offer.guests,
                     address.area.region, town.name, address.street, address.house, offer.description, phones, email,
                     address.spot.lat, address.spot.lon, dice.between(60, OLDEST_SECONDS));
        listing.exec();
        listing.reset();
        for (const Shot& shot : offer.shots) {
            // The loop counter serves as the listing's id, which holds as long as the table was
            // empty at the start.
            SQLite::bind(photo, id, static_cast<int>(shot.scene), shot.caption);
            photo.exec();
            photo.reset();
        }
    }
}

void seedSavedItems(Database& database)
{
    // Takes ids 24 to 47, the first that the demo user does not own; with fewer listings, fewer
    // are saved.
    database.change("INSERT INTO saved_listings (user_id, listing_id) "
                    "SELECT ?, id FROM listings WHERE id > ? ORDER BY id LIMIT ?",
                    {DEMO_USER, OWN_LISTINGS, SAVED_LISTINGS});
    const auto saveSearch = [&](const char* place, const char* deal, Json query) {
        // The place must be the exact name of a region, because number() needs a row to read.
        const long long region = database.number("SELECT id FROM regions WHERE name = ?", {place});
        // The shared filters join the given ones, so the stored query is complete by itself. The
        // region is text there but an integer in its own column.
        query.update({{"deal_type", deal}, {"property_type", "flat"}, {"region_id", std::to_string(region)}});
        database.insert("INSERT INTO saved_searches (user_id, region_id, deal_type, property_type, query) "
                        "VALUES (?, ?, ?, 'flat', ?)",
                        {DEMO_USER, region, deal, query.dump()});
    };
    saveSearch("Киев", "sale", {{"min_rooms", "2"}, {"max_rooms", "3"}, {"price_to", "100000"}, {"currency", "USD"}});
    saveSearch("Львовская область", "rent", {{"currency", "UAH"}, {"ordering", "price_uah"}});
    saveSearch("Одесса", "rent_daily", {{"guests_limit", "2"}, {"currency", "UAH"}, {"ordering", "updated"}});
}

} // namespace

void seedIfEmpty(Database& database, const Options& options)
{
    // Regions stand for the whole data set: a single one is enough to leave the database
    // untouched.
    if (database.number("SELECT count(*) FROM regions") > 0)
        return;
    // Unless commit() is reached, the destructor rolls everything back. One transaction also
    // spares SQLite a write to disk for each row.
    SQLite::Transaction transaction(database.connection());
    for (const Currency& currency : {UAH, USD, EUR, RUB})
        database.insert("INSERT INTO currencies VALUES (?, ?)", {currency.code, currency.uah});
    seedUsers(database, options.passwordRounds);
    // seedRegions() is an argument, so its rows are in place before the first listing is inserted.
    seedListings(database.connection(), seedRegions(database), options.listings);
    seedSavedItems(database);
    transaction.commit();
}

} // namespace portal
