/*
 * Tests the portal from outside, over HTTP, with a real client. Each test gets a new server with
 * 60 listings from SetUp(); signIn() or useToken() sets the token that the client then sends
 * along, and small helpers turn a result into a status or parsed JSON. The server object itself is
 * used only to prepare or read rows, order faults, and stop or start. Many expected numbers rest
 * on the seeded data.
 */
#include "portal/Server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <future>

namespace {

using Json = nlohmann::json;

/// A small portal and a client of it.
class PortalTest : public testing::Test {
protected:
    void SetUp() override { open(""); }

    // Replaces both server and client. The new server is built before the assignment destroys the
    // old one, so the two overlap for a moment. The new client has no token, so a test that
    // reopens must set one again.
    void open(const std::string& database)
    {
        server = std::make_unique<portal::Server>(
            portal::Options{.database = database, .listings = 60, .passwordRounds = 10});
        client = std::make_unique<httplib::Client>(server->address());
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        client->set_url_encode(false);
    }

    void useToken(const std::string& token) { client->set_default_headers({{"Authorization", "Token " + token}}); }

    httplib::Result post(const std::string& path, const httplib::Params& form)
    {
        return client->Post("/mobile_api/" + path, form);
    }

    // The old token is cleared first, so that it does not go with the sign-in itself. An answer
    // without a token makes at() throw, which fails the test.
    std::string signIn(const std::string& email, const std::string& password = portal::DEMO_PASSWORD)
    {
        client->set_default_headers({});
        std::string token = bodyOf(post("auth/token/", {{"username", email}, {"password", password}})).at("token");
        useToken(token);
        return token;
    }

    httplib::Result upload(int listing, const std::string& jpeg)
    {
        return client->Post("/mobile_api/properties-images/?format=json",
                            httplib::MultipartFormDataItems{{"property", std::to_string(listing)},
                                                            {"caption", "Вид"},
                                                            {"image", jpeg, "0_01.jpg", "image/jpeg"}});
    }

    // A request that got no answer, such as a dropped one, gives null here and status 0 below.
    static Json bodyOf(const httplib::Result& result) { return result ? Json::parse(result->body) : Json(); }
    static int statusOf(const httplib::Result& result) { return result ? result->status : 0; }
    /// With the format variable, without which a list is not given.
    Json get(const std::string& path)
    {
        return bodyOf(
            client->Get("/mobile_api/" + path + (path.find('?') == std::string::npos ? "?" : "&") + "format=json"));
    }
    std::string local(const std::string& address) const { return address.substr(server->address().size()); }

    std::unique_ptr<portal::Server> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(PortalTest, OnlyTheOwnerChangesThings)
{
    // The braces send the five requests in order; the listing is deleted last because the edit and
    // the upload need it.
    const auto changes = [&] {
        return std::vector{statusOf(post("properties/1/", {{"_method", "PUT"}, {"_content", R"({"price":"1"})"}})),
                           statusOf(upload(1, "\xFF\xD8\xFF")),
                           statusOf(post("properties-images/1/", {{"_method", "DELETE"}})),
                           statusOf(post("saved-searches/1/", {{"_method", "delete"}})),
                           statusOf(client->Delete("/mobile_api/properties/1/"))};
    };
    EXPECT_EQ(changes(), std::vector(5, 401));
    // No format is given, yet 401 is expected and not 406: the account is checked before the
    // format.
    EXPECT_EQ(statusOf(client->Get("/mobile_api/properties/?own")), 401);
    EXPECT_EQ(statusOf(post("auth/token/", {{"username", "agency@domivo.example"}, {"password", ""}})), 400);
    useToken("forged");
    EXPECT_EQ(changes(), std::vector(5, 401));

    signIn(portal::NO_PHONE_EMAIL);
    // Another account's saved search is answered as if it did not exist, while its listings and
    // photos are refused with 403.
    EXPECT_EQ(changes(), (std::vector{403, 403, 403, 404, 403}));
    client->Post("/mobile_api/saved-properties/24/delete_by_property_id/");
    EXPECT_EQ(get("properties/?own")["count"], 0);

    signIn(portal::DEMO_EMAIL);
    // Still 24, so the removal sent from the other account did not touch this one's list.
    EXPECT_EQ(get("saved-properties/")["count"], 24);
    EXPECT_EQ(changes(), (std::vector{200, 201, 204, 204, 204}));
    EXPECT_EQ(statusOf(client->Post("/mobile_api/saved-properties/24/delete_by_property_id")), 204);
    EXPECT_EQ(get("saved-properties/")["count"], 23);
}

TEST_F(PortalTest, APathWithAnEmptySegmentOrAListWithoutTheFormatIsNotServed)
{
    signIn(portal::DEMO_EMAIL);
    for (const char* path : {"//mobile_api/saved-properties/24/delete_by_property_id/",
                             "/mobile_api//saved-properties/24/delete_by_property_id/",
                             "/mobile_api/saved-properties/24//delete_by_property_id/"})
        EXPECT_EQ(statusOf(client->Post(path)), 404) << path;
    EXPECT_EQ(get("saved-properties/")["count"], 24);
    EXPECT_EQ(statusOf(client->Get("/mobile_api//properties/?format=json")), 404);

    for (const char* list : {"properties/", "properties/?own", "saved-properties/", "regions/?format=api", "user/"})
        EXPECT_EQ(statusOf(client->Get("/mobile_api/" + std::string(list))), 406) << list;
    // A single object, unlike a list, needs no format.
    EXPECT_EQ(statusOf(client->Get("/mobile_api/regions/3")), 200);
}

TEST_F(PortalTest, SearchFiltersAndOrders)
{
    // Region 2 is a province, 3 its seat and 4 a district of that; region 20 lies elsewhere.
    server->execute(R"(
        DELETE FROM listings;
        INSERT INTO listings (id, owner_id, deal_type, property_type, price, currency, rooms, guests_limit, region_id,
                              lat, lon, updated, address, description) VALUES
        (1, 3, 'sale', 'flat', 1000, 'USD', 1, NULL, 3, 50.45, 30.52, '2020-01-01T10:00:00', 'ул. Зелёная', 'Тихо'),
        (2, 3, 'sale', 'house', 30000, 'UAH', 4, NULL, 4, 50.45, 30.55, '2020-01-02T00:00:00', 'ул. Мира', 'Сад'),
        (3, 3, 'rent_daily', 'flat', 1000, 'EUR', 2, 4, 20, 49.84, 24.03, '2020-01-03T10:00:00', 'Садовая', '100%'))");
    // Each query goes with the ids it must give, in order; by default the latest update comes
    // first. Price bounds are in the named currency, or in hryvnias when none is named: 30001 to
    // 43000 leaves out the 30000 UAH house and the dearer EUR flat but takes the 1000 USD one.
    // Listings 1 and 2 lie 0.03 degrees of longitude apart, about 2.13 km at this latitude, so a
    // radius of 2 finds one and 2.2 both. A radius without a centre and an empty search filter
    // nothing.
    const std::vector<std::pair<std::string, std::vector<int>>> cases{
        {"", {3, 2, 1}},
        {"ordering=updated", {1, 2, 3}},
        {"ordering=price_uah", {2, 1, 3}},
        {"ordering=-price_uah", {3, 1, 2}},
        {"deal_type=sale&property_type=flat", {1}},
        {"min_rooms=2&max_rooms=3", {3}},
        {"guests_limit=3", {3}},
        {"guests_limit=5", {}},
        {"currency=USD&min_price=1000&max_price=1000", {1}},
        {"min_price=30001&max_price=43000", {1}},
        {"region=2", {2, 1}},
        {"region=4", {2}},
        // A saved search's own names are no variables of the search.
        {"price_from=30001&price_to=43000&region_id=4", {3, 2, 1}},
        {"min_update=2020-01-02", {3, 2}},
        {"lat=50.45&lon=30.52&radius=2", {1}},
        {"lat=50.45&lon=30.52&radius=2.2", {2, 1}},
        {"radius=1&search=", {3, 2, 1}},
        {"search=сАД", {3, 2}},
        {"search=тихо+зеленая", {1}},
        {"search=%25", {3}},
        {"search='+OR+1%3D1+--", {}},
        {"deal_type=x'+OR+''%3D'", {}},
        {"ordering=id;DROP+TABLE+listings", {3, 2, 1}},
    };
    // Searches ignore case and look in address and description alike: "сАД" finds "Садовая" in one
    // and "Сад" in the other. A percent sign is plain text, not a wildcard, so %25 finds only
    // "100%". Both paths must agree on each case.
    for (const auto& [query, expected] : cases) {
        for (const char* path : {"properties/?", "properties-on-map/?"}) {
            const Json page = get(path + query);
            std::vector<int> ids;
            for (const Json& listing : page.at("results"))
                ids.push_back(listing["id"]);
            EXPECT_EQ(ids, expected) << path << query;
        }
    }
    // A region that is no number is refused, whereas the unknown ordering above falls back to the
    // default.
    EXPECT_EQ(statusOf(client->Get("/mobile_api/properties/?region=1+OR+1")), 400);
}

TEST_F(PortalTest, PageLinksKeepTheQueryButTheFormat)
{
    signIn(portal::DEMO_EMAIL);
    // With the one that get() adds, format is given three times; the link must drop them all,
    // renumber the page and keep the bare own.
    const Json page = get("properties/?own&format=json&page=2&format=json");
    EXPECT_EQ(local(page["previous"]), "/mobile_api/properties/?page=1&own");
    EXPECT_EQ(statusOf(client->Get(local(page["next"]))), 406);
    const Json last = bodyOf(client->Get(local(page["next"]) + "&format=json"));
    // The account owns 23 listings and a page holds ten, so the third has 3.
    EXPECT_EQ(last["results"].size(), 3);
    EXPECT_TRUE(last["next"].is_null());
}

TEST_F(PortalTest, AnAmbiguousVillageIsPlacedOnlyByItsId)
{
    signIn(portal::DEMO_EMAIL);
    // The long run of pluses must come back unchanged, though a bare plus in a form means a space.
    // The last key is SQL in place of a field name; the price checked at the end shows that it had
    // no effect.
    const Json content{{"addr_city", "Калиновка"},
                       {"deal_type", "sale"},
                       {"property_type", "plot"},
                       {"price", "900"},
                       {"currency", "USD"},
                       {"description", std::string(20000, '+')},
                       {"owner_id", 2},
                       {"price = 0 --", "1"}};
    const Json created = bodyOf(post("properties/", {{"_method", "POST"}, {"_content", content.dump()}}));
    EXPECT_EQ(created["status"], 11);
    EXPECT_EQ(created["description"], content["description"]);

    const long long village = server->queryNumber("SELECT max(id) FROM regions WHERE name = 'Калиновка'");
    // Only the region is sent, so the price must outlast the edit.
    const Json placed =
        bodyOf(post("properties/" + created["id"].dump(),
                    {{"_method", "PUT"}, {"_content", Json{{"region", std::to_string(village)}}.dump()}}));
    EXPECT_EQ(placed["status"], 1);
    EXPECT_EQ(placed["region"], village);
    EXPECT_EQ(placed["price"], 900);
}

TEST_F(PortalTest, DataSurvivesARestartAndHoldsNoSecrets)
{
    const std::string file = testing::TempDir() + "portal-" + std::to_string(getpid()) + ".sqlite";
    const std::string password = "па роль+&%=";
    // The tail looks like a delimiter without its boundary and then like the end of a part's
    // headers, so an upload cut at either would come back short.
    const std::string jpeg = "\xFF\xD8\xFF" + std::string(3000000, '\0') + "\r\n--\r\n\r\n";
    open(file);
    post("auth/register/", {{"email", "new@domivo.example"},
                            {"password", password},
                            {"first_name", "Иван"},
                            {"last_name", "Бойко"},
                            {"phone_1", "0671112233"}});
    const std::string token = signIn(portal::DEMO_EMAIL);
    upload(2, jpeg);

    open(file);
    useToken(token);
    // The file already holds data, so the second start must not add another 60.
    EXPECT_EQ(get("properties/")["count"], 60);
    const Json photo = get("properties/2")["images"].back();
    EXPECT_EQ(photo["caption"], "Вид");
    EXPECT_TRUE(client->Get(local(photo["url"]))->body == jpeg);
    signIn("new@domivo.example", password);
    EXPECT_EQ(get("user_person/")["results"][0]["phones"][0], "380671112233");

    std::stringstream stored;
    stored << std::ifstream(file).rdbuf();
    for (const std::string& secret : {password, token})
        EXPECT_EQ(stored.str().find(secret), std::string::npos);
    std::filesystem::remove(file);
}

TEST_F(PortalTest, DroppedAndAbandonedRequestsAreNotCarriedOut)
{
    signIn(portal::DEMO_EMAIL);
    server->inject({.targetContains = "regions", .skip = 1});
    // The first request uses up the skip, the second is dropped, and by the third the fault is
    // spent.
    for (const int expected : {200, 0, 200})
        EXPECT_EQ(statusOf(client->Get("/mobile_api/regions/1")), expected);

    const auto heldDelete = [&](const std::string& id, const std::function<void()>& meanwhile) {
        server->inject({.kind = portal::Fault::Kind::Hold});
        auto status = std::async([&] { return statusOf(client->Delete("/mobile_api/properties/" + id)); });
        // Without this wait, release() could come before the request is held, and the request
        // would then wait for a release that never comes.
        while (server->heldRequests() == 0)
            std::this_thread::yield();
        meanwhile();
        return status.get();
    };
    EXPECT_EQ(heldDelete("1", [&] { server->release(); }), 204);
    EXPECT_EQ(heldDelete("2", [&] { server->stop(); }), 0);
    server->start();
    // Of 23 listings only the first is gone: the delete cut off by stop() was not carried out.
    EXPECT_EQ(get("properties/?own")["count"], 22);
}

} // namespace
