/*
 * Takes saved searches through their whole life: made from the filters, stored by the portal,
 * listed in panels, summed up in words, run again and deleted. The tests act on the screens and
 * then compare the requests sent, the portal's database and the stored user. Several write
 * straight into the database first, to get queries that the filters would not produce. The
 * fixture's helpers follow the order a user would: open the list, open a panel, ask to delete,
 * confirm.
 */
#include "account/AccountTest.h"

#include "customComponents/ChoiceRow.h"
#include "customComponents/CountLine.h"
#include "customComponents/PanelList.h"
#include "events/PopUpEvent.h"
#include "models/FiltersModel.h"
#include "models/RequstModel.h"
#include "models/ResultsModel.h"
#include "models/SavedSearchQuery.h"
#include "views/ListScreens.h"
#include "views/ProfileView.h"
#include "views/components/SearchSummary.h"

using namespace TextConstants;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Has characters that JSON, a web form or rich text would each treat specially, so a missing or
// doubled escape shows up.
constexpr auto KEYWORD = R"(Кам'янець's <b>&x="1"</b>)";
constexpr auto LIST = "/mobile_api/properties/?";
constexpr auto PROVINCE = "Киевская область";

class SavedSearchesTest : public AccountTest {
protected:
    PanelList& list() { return find<PanelList>("savedSearches"); }
    int panelCount() { return list().count(); }

    // Expects to start where the profile button can be reached.
    void openList()
    {
        tap("profileBtn");
        tap("searchesArrowButton");
        waitForNoPopup();
    }

    // Scrolls first, because a panel exists only near the view and panelAt could not give one
    // farther away.
    void openPanel(int index)
    {
        list().scrollTo(list().offsetOf(index));
        settle();
        tap(*list().panelAt(index)->header);
        settle();
    }

    // Ends with the question on the screen; confirmDeletion answers it.
    void askToDelete(int index)
    {
        openPanel(index);
        tap("deleteButton");
    }

    void confirmDeletion() { tap("agreeDeleteSavedSearchButton"); }
};

TEST_F(SavedSearchesTest, OneSavedFromTheFiltersSurvivesARestartWithItsKeywordAndCanBeDeleted)
{
    launchSignedIn(portal::NO_PHONE_EMAIL);
    openFromMenu(FILTERS());
    fill("searchbarInput", KEYWORD);
    tap("saveSearchBtn");
    readMessage(SELECT_A_REGION());
    pick("regionSelector", PROVINCE);
    pick("sortingSelector", MOST_RECENT());

    // A status of 200 with an empty object is no saved search, and must be reported as a failure.
    answer("saved-searches", 200, "{}");
    tap("saveSearchBtn");
    readMessage(AN_ERROR_OCCURED());
    // The position is taken once, so that the second tap lands on the same spot whatever the first
    // has changed on the screen.
    const QPointF button = centreOf(find("saveSearchBtn"));
    tapAt(button);
    tapAt(button);
    waitForPopup(SEARCH_SAVED());
    // The refused attempt and one more: the double tap has sent a single request.
    ASSERT_THAT(requests("POST", "saved-searches"), SizeIs(2));
    const std::string query = R"({"deal_type":"sale","property_type":"flat","currency":"UAH","region_id":"2",)"
                              R"("ordering":"updated","search":"Кам\u0027янець\u0027s <b>&x=\"1\"</b>"})";
    EXPECT_EQ(requests("POST", "saved-searches")[1].form,
              (Variables{{"region", "2"}, {"deal_type", "sale"}, {"property_type", "flat"}, {"query", query}}));

    launch();
    openList();
    ASSERT_EQ(panelCount(), 1);
    askToDelete(0);
    // The keyword ends the summary letter for letter, so its tags were not taken for markup.
    EXPECT_THAT(find<Label>("summary").text().toStdString(), testing::EndsWith(KEYWORD));
    confirmDeletion();
    waitForPopup(PopUpEvent::NO_SAVED_SEARCHES());
    EXPECT_TRUE(shows<ProfileView>());
    EXPECT_EQ(server.queryNumber("SELECT count(*) FROM saved_searches WHERE user_id = 2"), 0);
    EXPECT_EQ(stored("savedUser")["savedSearches"].size(), 0);
}

// Region 2 with city 3 is stored as region 3. With daily rent a minimum of 2 rooms becomes a limit
// of 2 guests, and a maximum of 5, once set, takes precedence over it.
TEST_F(SavedSearchesTest, DailyRentStoresOneGuestLimitAndACityTakesThePlaceOfItsProvince)
{
    launch();
    auto& filters = get<FiltersModel>();
    filters.dealType = DealType::byApiValue("rent_daily");
    filters.selectedRegionID = "2";
    filters.selectedCityID = "3";
    filters.minNumberOfRooms = "2";
    filters.minPrice = "100";
    filters.selectedSorting = OLDEST();
    EXPECT_EQ(SavedSearchQuery(filters).toJson(),
              R"({"deal_type":"rent_daily","property_type":"flat","guests_limit":"2","price_from":"100",)"
              R"("currency":"UAH","region_id":"3","ordering":"-updated"})");
    filters.maxNumberOfRooms = "5";
    EXPECT_EQ(SavedSearchQuery(filters)["guests_limit"], "5");
}

TEST_F(SavedSearchesTest, TheSummaryHasALineForEachValueThatApplies)
{
    launch();
    switchToEnglish();
    // The first query has a room limit that daily rent passes over. In the second a minimum of 0
    // counts as unset, so "up to 3" remains. The third has both prices, which share a line, and an
    // empty search, which gets none.
    for (const auto& [query, lines] : {
             std::pair(R"({"deal_type":"rent_daily","guests_limit":"4","max_rooms":"3","price_from":"50"})",
                       "Deal type: daily rent\nProperty type: \nGuests, up to: 4\nPrice from: 50"),
             {R"({"deal_type":"sale","property_type":"plot","max_rooms":3,"min_rooms":0,"ordering":"updated"})",
              "Deal type: sale\nProperty type: plot\nRooms up to: 3\nSort by: Newest first"},
             {R"({"price_from":"1","price_to":"9","currency":"EUR","min_update":"2024-05-01","search":""})",
              "Deal type: \nProperty type: \nPrice: 1 - 9\nCurrency: Евро\nAdded since: 2024-05-01"},
         }) {
        QString summary;
        for (const TextRun& run :
             getDetailedSearchInfo(SavedSearchQuery::of(Record::object({{"query", query}})).value(), "Київ"))
            summary += run.text;
        EXPECT_EQ(summary, "Region: Київ\n" + QString(lines));
    }
}

TEST_F(SavedSearchesTest, OnlyReadableQueriesGetAPanelAndAMissingRegionLeadsBackToTheProfile)
{
    // One query is empty, one is cut off and one is a bare number: none of them may get a panel.
    // The date lies a second before the new year, so a shift to a time zone ahead of UTC would
    // show in the titles.
    server.execute(R"(UPDATE saved_searches SET created = '2014-12-31T23:59:59Z';
        UPDATE saved_searches SET query = '' WHERE id = 2;
        INSERT INTO saved_searches (user_id, region_id, query) VALUES (1, 3, '{"search":"cut'), (1, 3, '7'))");
    launchSignedIn();
    openList();
    EXPECT_THAT(texts(&find("savedSearches")), ElementsAre("14-12-31 23:59 Киев", "14-12-31 23:59 Одесса"));

    back();
    answer("regions/", 200, HOTSPOT_PAGE);
    tap("searchesArrowButton");
    readMessage(AN_ERROR_OCCURED());
    EXPECT_EQ(title(), PROFILE());
    // The list that could not be shown must not be on the way back either.
    back();
    EXPECT_NE(title(), SAVED_SEARCHES());
}

TEST_F(SavedSearchesTest, EveryOneHasAPanelButOnlyThoseNearTheViewAreBuilt)
{
    // Adds 450 searches and gives the one with the highest id a date of its own, by which its
    // panel is recognised below.
    server.execute(R"(WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 450)
        INSERT INTO saved_searches (user_id, region_id, query) SELECT 1, 3, '{"deal_type":"sale"}' FROM k;
        UPDATE saved_searches SET created = '2030-01-02T03:04:05Z' WHERE id = (SELECT max(id) FROM saved_searches))");
    launch();
    tap("profileBtn");
    signIn();
    waitForNoPopup();
    tap("searchesArrowButton");
    waitForNoPopup();
    settle();
    const int total = server.queryNumber("SELECT count(*) FROM saved_searches WHERE user_id = 1");
    ASSERT_EQ(panelCount(), total);
    // Each region is asked for once, in the order in which the list first names it.
    std::vector<std::string> regions;
    // Collects the expected addresses, each at its first appearance, to compare both the number
    // and the order of the requests.
    for (const Record& search : get<UserModel>().savedSearches().items()) {
        const std::string path =
            Constants::DATABASE_REGIONS_URL.toStdString() + std::to_string(search["region"].integer());
        if (std::ranges::find(regions, path) == regions.end())
            regions.push_back(path);
    }
    std::vector<std::string> asked;
    for (const portal::Request& request : requests("GET", Constants::DATABASE_REGIONS_URL.toStdString()))
        if (request.query.count("kind") == 0)
            asked.push_back(request.path);
    EXPECT_EQ(asked, regions);
    EXPECT_LE(regions.size(), 3U);
    const auto built = [this] { return all<TogglePanel>(&list()).size(); };
    // The panels that fit into the view, plus four for its edges: a height of 400 and a pitch of
    // 50 would allow 12.
    const auto mostBuilt = static_cast<std::size_t>(list().height() / list().pitch()) + 4;
    EXPECT_LE(built(), mostBuilt);

    // The newest is the last, and opens; the first, opened after it, closes it.
    openPanel(total - 1);
    EXPECT_THAT(list().panelAt(total - 1)->title().text().toStdString(), testing::StartsWith("30-01-02 03:04"));
    const Sprite& button = find("deleteButton");
    // Opening the last panel must also scroll it far enough for its button to lie wholly within
    // the list.
    EXPECT_TRUE(list().bounds().contains(button.mapRectToItem(&list(), button.bounds())));
    EXPECT_LE(built(), mostBuilt);
    openPanel(0);
    EXPECT_EQ(list().selectedIndex(), 0);
    // Brings the last panel back into view, as it may have been dropped meanwhile. Built again, it
    // must be closed and as low as the others.
    list().scrollTo(list().maxScrollPosition());
    settle();
    EXPECT_FALSE(list().panelAt(total - 1)->isSelected());
    EXPECT_EQ(list().panelAt(total - 1)->height(), list().pitch());
}

TEST_F(SavedSearchesTest, ARerunFindsWhatItsSummarySaysAndCanBeRefined)
{
    // The currency is stored as its label here, while the request is expected to carry the code
    // UAH.
    server.execute(R"(UPDATE saved_searches SET query = '{"deal_type":"rent","property_type":"flat","price_from":"50",
        "currency":"Гривна","region_id":"3","ordering":"updated","search":"a&b=c"}' WHERE id = 1)");
    launchSignedIn();
    openList();
    openPanel(0);
    // Fails the first run, so the second tap also shows that the panel can still be used. That is
    // why the request looked at below is the one at index 1.
    answer(LIST, 500);
    tap("searchButton");
    readMessage(AN_ERROR_OCCURED());
    tap("searchButton");
    waitFor<ResultsView>();

    const Variables expected{{"deal_type", "rent"}, {"property_type", "flat"}, {"currency", "UAH"},
                             {"search", "a&b=c"},   {"ordering", "-updated"},  {"format", "json"}};
    // Adds the common variables to those of one request. The argument is a copy, so the common set
    // stays as it is.
    const auto with = [&expected](Variables more) {
        more.insert(expected.begin(), expected.end());
        return more;
    };
    const portal::Request rerun = requests("GET", LIST).at(1);
    EXPECT_EQ(rerun.query, with({{"min_price", "50"}, {"region", "3"}}));
    // The model must hold exactly what was sent, as the results screen goes on from it.
    EXPECT_EQ(LIST + get<RequstModel>().urlVariables.encode().toStdString(), rerun.target);
    EXPECT_THAT(texts(&waitFor<CountLine>()), ElementsAre("Киев | a&b=c | 0"));
    EXPECT_EQ(title(), FOR_RENT_RESULTS());

    tapText(FILTERS());
    // Region 3 is a city, so the filters show the province above it. Picking the city again must
    // lead to the same request as before.
    EXPECT_EQ(find<ChoiceRow>("regionSelector").value(), PROVINCE);
    pick("citySelector", "Киев");
    tap("applyButton");
    settle();
    EXPECT_EQ(requests("GET", LIST).at(2).query, with({{"min_price", "50"}, {"region", "3"}}));
}

TEST_F(SavedSearchesTest, ARerunAsksForEveryStoredValueByTheNameThatTheSearchReads)
{
    struct Case {
        const char* query;
        Variables sent;
        // The SQL condition that selects the same listings, written independently of the search.
        const char* matching;
    };
    // Names and values change on the way: price_from is sent as min_price, and the ordering with
    // its sign reversed, so "-updated" becomes "updated".
    for (const Case& c : {
             Case{
                 R"({"deal_type":"sale","property_type":"house","min_rooms":"2","max_rooms":"6","price_from":"1",
                      "price_to":"90000000","currency":"USD","region_id":"2","min_update":"2001-02-03",
                      "ordering":"-updated","search":"ул"})",
                 {{"deal_type", "sale"},
                  {"property_type", "house"},
                  {"min_rooms", "2"},
                  {"max_rooms", "6"},
                  {"min_price", "1"},
                  {"max_price", "90000000"},
                  {"currency", "USD"},
                  {"region", "2"},
                  {"min_update", "2001-02-03"},
                  {"ordering", "updated"},
                  {"search", "ул"},
                  {"format", "json"}},
                 "deal_type = 'sale' AND property_type = 'house' AND rooms BETWEEN 2 AND 6 AND updated >= '2001-02-03' "
                 "AND has_words(address || ' ' || description, 'ул') AND region_id IN (SELECT id FROM province)"},
             // Only what the filters could have sent: a selection stored as its label, or an unknown member, is not.
             {R"({"deal_type":"rent_daily","property_type":"Выбрать","guests_limit":"3","price_to":"900",
                  "currency":"Гривна","region_id":4,"search":"","page":"2"})",
              {{"deal_type", "rent_daily"},
               {"guests_limit", "3"},
               {"max_price", "900"},
               {"currency", "UAH"},
               {"region", "4"},
               {"format", "json"}},
              "deal_type = 'rent_daily' AND guests_limit >= 3 AND region_id = 4 AND "
              "price * (SELECT uah FROM currencies WHERE code = currency) <= 900"},
         }) {
        SCOPED_TRACE(c.query);
        // The query is put between single quotes, so a case may not contain an apostrophe.
        server.execute("UPDATE saved_searches SET query = '" + std::string(c.query) + "' WHERE id = 1");
        launchSignedIn();
        openList();
        openPanel(0);
        // Drops the requests of the start and of the list, so that the rerun is the first one.
        server.clearRequests();
        tap("searchButton");
        waitFor<ResultsView>();
        EXPECT_EQ(requests("GET", LIST).at(0).query, c.sent);
        // The recursive part gathers region 2 and all regions below it, since a search in a
        // province also finds the listings of its cities.
        const long long found = server.queryNumber(
            "WITH RECURSIVE province (id) AS (VALUES (2) UNION SELECT regions.id FROM regions JOIN province ON "
            "parent_id = province.id) SELECT count(*) FROM listings WHERE " +
            std::string(c.matching));
        EXPECT_EQ(get<ResultsModel>().resultsObject["count"].integer(), found);
    }
}

TEST_F(SavedSearchesTest, ADeletionIsSentOnceAndChangesTheListOnlyWhenItSucceeds)
{
    launchSignedIn();
    openList();
    // A refused deletion must leave all three panels in place.
    answer("saved-searches/2", 404);
    askToDelete(1);
    confirmDeletion();
    readMessage(AN_ERROR_OCCURED());
    EXPECT_EQ(panelCount(), 3);

    server.clearRequests();
    hold("POST", "saved-searches/2");
    tap("deleteButton");
    confirmDeletion();
    waitForHeldRequest();
    // Confirms again while the first request is held; no second one may follow.
    confirmDeletion();
    server.release();
    readMessage(SEARCH_IS_DELETED());
    settle();
    // Counts every POST since the requests were cleared, whatever its address.
    EXPECT_THAT(requests("POST", ""), SizeIs(1));
    EXPECT_EQ(panelCount(), 2);
    EXPECT_EQ(stored("savedUser")["savedSearches"].size(), 2);

    // An answer that comes after the user has left does not bring the screen back.
    hold("POST", "saved-searches/1");
    askToDelete(0);
    confirmDeletion();
    waitForHeldRequest();
    // Closes the question, then leaves the list, while the deletion is still on its way. Its
    // message appears over the profile.
    tap("cancelButton");
    back();
    server.release();
    waitForPopup(SEARCH_IS_DELETED());
    EXPECT_TRUE(shows<ProfileView>());
}

TEST_F(SavedSearchesTest, ARevokedTokenIsSentOnceAndEndsTheSignIn)
{
    launchSignedIn();
    openList();
    // The portal forgets the token while the app still holds it, so the next request is the first
    // to be refused.
    server.execute("DELETE FROM tokens");
    askToDelete(0);
    confirmDeletion();
    waitForPopup(MUST_BE_LOGGED_IN());
    settle();
    // A refusal for the token must not be tried again, as it would fail in the same way.
    EXPECT_THAT(requests("POST", ""), SizeIs(1));
    EXPECT_FALSE(user().isLoggedIn());
    // The portal still has all three searches: the refused request deleted nothing.
    EXPECT_EQ(server.queryNumber("SELECT count(*) FROM saved_searches WHERE user_id = 1"), 3);
}

} // namespace
