/*
 * Lists, adds and removes the listings and searches that a user has saved. Each handler puts the
 * call's user id in its SQL, so it touches only that user's saved rows. Lists go through Selection
 * and call.page, and the resulting rows are then reshaped or given links. Ids posted in a form
 * pass through referenceIn before they are stored.
 */
#include "api/Endpoints.h"

namespace portal {
namespace {

Json savedListingRecord(const Call& call, const Json& listing)
{
    return {{"property", listing}, {"property_detail", call.link("properties", listing)}};
}

/// The id in a form variable, which must name a row of the table.
long long referenceIn(const Call& call, const std::string& field, const std::string& table)
{
    // A missing or malformed value becomes 0 and is looked up like any other id, so with no row 0
    // it gets the same refusal as an unknown id. The table name is joined into the SQL text
    // because a placeholder cannot stand for it; both callers pass a literal.
    const long long id = wholeNumber(call.form(field)).value_or(0);
    if (call.database.number("SELECT count(*) FROM " + table + " WHERE id = ?", {id}) == 0)
        refuseField(field, "Такой записи нет.");
    return id;
}

} // namespace

Json savedListingIds(const Call& call)
{
    return call.database.column("SELECT listing_id FROM saved_listings WHERE user_id = ? ORDER BY id DESC",
                                {call.user()});
}

Response listSavedListings(Call& call)
{
    Selection saved{"listing_id", "saved_listings", "id DESC"};
    saved.where("user_id = ?", {call.user()});
    Json page = call.page(saved);
    for (Json& entry : page["results"])
        entry = savedListingRecord(call, entry["listing_id"]);
    // These are all the user's saved ids, not just those on the current page.
    page["saved_properties_ids"] = savedListingIds(call);
    return reply(page);
}

Response saveListing(Call& call)
{
    const long long user = call.user();
    const long long listing = referenceIn(call, "property", "listings");
    // OR IGNORE skips a row that breaks a uniqueness constraint, and the count of changes is not
    // read, so the reply is 201 whether or not a row was added.
    call.database.change("INSERT OR IGNORE INTO saved_listings (user_id, listing_id) VALUES (?, ?)", {user, listing});
    return reply(savedListingRecord(call, listing), 201);
}

// The call's id is matched against the listing, whereas deleteSavedSearch matches it against the
// saved row itself.
Response unsaveListing(Call& call)
{
    // Succeeds for a listing that is not saved, too: another device may have removed it first.
    call.database.change("DELETE FROM saved_listings WHERE user_id = ? AND listing_id = ?", {call.user(), call.id()});
    return {204};
}

Response listSavedSearches(Call& call)
{
    Selection searches{"id, region_id AS region, deal_type, property_type, query, created", "saved_searches"};
    searches.where("user_id = ?", {call.user()});
    Json page = call.page(searches);
    for (Json& search : page["results"])
        search["url"] = call.link("saved-searches", search["id"]);
    return reply(page);
}

Response saveSearch(Call& call)
{
    const long long id =
        call.database.insert("INSERT INTO saved_searches (user_id, region_id, deal_type, property_type, query) "
                             "VALUES (?, ?, nullif(?, ''), nullif(?, ''), ?)",
                             {call.user(), referenceIn(call, "region", "regions"), call.form("deal_type"),
                              call.form("property_type"), call.form("query")});
    const std::string url = call.link("saved-searches", id);
    Response response = reply({{"id", id}, {"url", url}}, 201);
    response.headers.emplace_back("Location", url);
    return response;
}

Response deleteSavedSearch(Call& call)
{
    // Another user's search matches no row and gets the same 404 as one that does not exist.
    if (call.database.change("DELETE FROM saved_searches WHERE user_id = ? AND id = ?", {call.user(), call.id()}) == 0)
        refuse(404, "Такого сохранённого поиска нет.");
    return {204};
}

} // namespace portal
