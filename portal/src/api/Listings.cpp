/*
 * Searches listings, as full records or as map points, and shows single ones. matchingListings()
 * builds a Selection from the query variables, Call::page() fetches one page of it, and complete()
 * turns each full row into the record for clients. Filters are joined with AND, and an absent
 * variable adds none.
 */
#include "api/Endpoints.h"

namespace portal {
namespace {

const std::string POINT_COLUMNS = "id, lon AS coords_x, lat AS coords_y, address, description";
// Strings in one source file are initialised in order, so POINT_COLUMNS must stay above this.
const std::string RECORD_COLUMNS = POINT_COLUMNS +
                                   ", deal_type, property_type, price, currency, rooms, guests_limit, region_id AS "
                                   "region, addr_city, addr_street, addr_house, updated, phones, email";
// Brings prices in different currencies to one scale: at a rate of 40, a price of 100 counts as
// 4000.
const std::string PRICE_UAH = "price * (SELECT uah FROM currencies WHERE code = currency)";
// Takes the amount first, then the currency code. A code missing from the table makes the product
// NULL, and then no row passes the comparison.
const std::string ASKED_PRICE_UAH = "? * (SELECT uah FROM currencies WHERE code = ?)";
constexpr long long USUAL_MAP_POINTS = 10000;

/// Turns a row of RECORD_COLUMNS into the record that clients read.
void complete(const Call& call, Json& listing)
{
    listing["phones"] = Json::parse(listing["phones"].get<std::string>());
    std::string phones;
    // Numbers are stored without a plus sign: 381 and 382 become "+381, +382".
    for (const Json& phone : listing["phones"])
        phones += (phones.empty() ? "+" : ", +") + phone.get<std::string>();
    Json usercard{{"phone", phones}};
    if (!listing["email"].is_null())
        usercard["email"] = listing["email"];
    listing.erase("email");
    listing["usercard"] = std::move(usercard);
    listing["detail_url"] = call.link("properties", listing["id"]);
    listing["images"] = photoRecords(call, listing["id"]);
}

void filterByPrice(const Call& call, Selection& listings)
{
    const std::string currency = call.query("currency").empty() ? "UAH" : call.query("currency");
    if (const auto least = call.queryNumber("min_price"))
        listings.where(PRICE_UAH + " >= " + ASKED_PRICE_UAH, {*least, currency});
    if (const auto most = call.queryNumber("max_price"))
        listings.where(PRICE_UAH + " <= " + ASKED_PRICE_UAH, {*most, currency});
}

void filterByPlace(const Call& call, Selection& listings)
{
    // The cast drops a fraction, so 5.7 selects region 5.
    if (const auto region = call.queryNumber("region"))
        listings.withinRegion("region_id", static_cast<long long>(*region));
    const auto lat = call.queryNumber("lat");
    const auto lon = call.queryNumber("lon");
    // The radius counts only when all three are given. The coordinates are read before, so
    // malformed ones are refused even without a radius.
    if (const auto radius = call.queryNumber("radius"); radius && lat && lon)
        listings.where("distance_km(lat, lon, ?, ?) <= ?", {*lat, *lon, *radius});
}

Selection matchingListings(const Call& call, const std::string& columns)
{
    /// A query variable and the condition that it sets.
    using Filter = std::pair<const char*, const char*>;
    // min_update can compare as text because store() writes the time with the year first and in
    // fixed widths.
    static constexpr std::array TEXT_FILTERS{
        Filter{"deal_type", "deal_type = ?"},
        Filter{"property_type", "property_type = ?"},
        Filter{"min_update", "updated >= ?"},
        Filter{"search", "has_words(address || ' ' || description, ?)"},
    };
    static constexpr std::array NUMBER_FILTERS{
        Filter{"min_rooms", "rooms >= ?"},
        Filter{"max_rooms", "rooms <= ?"},
        Filter{"guests_limit", "guests_limit >= ?"},
    };

    // The closing id settles ties between equal dates, so rows keep their order from one page
    // request to the next.
    Selection listings{columns, "listings",
                       call.ordering({{"price_uah", PRICE_UAH}, {"updated", "updated"}}, "updated DESC, id DESC")};
    // Presence alone counts, whatever the value, and user() then demands a valid token.
    if (call.request.query.contains("own"))
        listings.where("owner_id = ?", {call.user()});
    for (const auto& [name, condition] : NUMBER_FILTERS) {
        if (const auto number = call.queryNumber(name))
            listings.where(condition, {*number});
    }
    for (const auto& [name, condition] : TEXT_FILTERS) {
        if (const std::string text = call.query(name); !text.empty())
            listings.where(condition, {text});
    }
    filterByPrice(call, listings);
    filterByPlace(call, listings);
    return listings;
}

} // namespace

Response searchListings(Call& call)
{
    Json page = call.page(matchingListings(call, RECORD_COLUMNS));
    for (Json& listing : page["results"])
        complete(call, listing);
    return reply(page);
}

Response searchMap(Call& call)
{
    Json page = call.page(matchingListings(call, POINT_COLUMNS), USUAL_MAP_POINTS);
    page.erase("next");
    page.erase("previous");
    return reply(page);
}

Response showListing(Call& call)
{
    return reply(listingRecord(call, call.id()));
}

Json listingRecord(const Call& call, long long id)
{
    Json listing = found(call.database.row("SELECT " + RECORD_COLUMNS + " FROM listings WHERE id = ?", {id}));
    complete(call, listing);
    return listing;
}

} // namespace portal
