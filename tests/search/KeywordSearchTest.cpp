/*
 * Drives the search screen by keyword, province and city, and checks the query sent, the recent
 * searches kept and the title and count line of the list that opens. Where a test needs the screen
 * to stay, the server is told to find nothing; otherwise a search that succeeds moves on to the
 * results. Faults are queued before the action that meets them, to show that a failed or
 * superseded request leaves the screen and the models usable. The last two tests feed odd or huge
 * answers through the same path.
 */
#include "search/SearchTest.h"

#include "events/PopUpEvent.h"
#include "models/FiltersModel.h"
#include "models/ResultsModel.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "support/HostileAnswers.h"
#include "views/ListScreens.h"
#include "views/SearchView.h"

using namespace TextConstants;
using Kind = portal::Fault::Kind;
using testing::Contains;
using testing::Pair;

TEST_F(SearchTest, SendsKeywordDealTypeAndPlace)
{
    findNothing();
    launch();
    openFromMenu(FOR_RENT());
    EXPECT_FALSE(find("citySelector").isEnabled());

    tap("searchButton");
    EXPECT_EQ(lastQuery(), (Query{{"search", ""}, {"deal_type", "rent"}, {"format", "json"}}));
    EXPECT_EQ(popupText(), PopUpEvent::NO_RESULTS_FOUND());
    EXPECT_THAT(find<List>("searchesList").labels(), testing::IsEmpty());

    pick("regionSelector", PROVINCE);
    // An ampersand sent raw would start a new variable and a plus would be read as a space, so the
    // text proves the encoding. The line break at the end submits the search.
    fill("searchBarInput", "сад & пруд+\n");
    EXPECT_FALSE(find<TextInput>("searchBarInput").isFocused());
    EXPECT_EQ(lastQuery(),
              (Query{{"region", "2"}, {"search", "сад & пруд+"}, {"deal_type", "rent"}, {"format", "json"}}));
    EXPECT_EQ(find<List>("searchesList").labels(), QStringList{"сад & пруд+"});

    // A city searches at once.
    pick("citySelector", "Киев");
    // The city's id, 3, replaces the province's, 2, in the same variable.
    EXPECT_THAT(lastQuery(), testing::IsSupersetOf({Pair("region", "3"), Pair("search", "сад & пруд+")}));
    EXPECT_EQ(get<ResultsModel>().searchedCity, "Киев");

    // The next visit neither searches nor names that place.
    openFromMenu(FOR_SALE());
    tap("searchButton");
    EXPECT_EQ(lastQuery().count("region"), 0);
    EXPECT_EQ(get<ResultsModel>().searchedCity + get<ResultsModel>().searchedRegion, "");
}

TEST_F(SearchTest, TellsVillagesOfOneNameApart)
{
    findNothing();
    launch();
    openFromMenu(FOR_SALE());
    pick("regionSelector", PROVINCE);
    settle();

    const Record::Items cities = get<FiltersModel>().mainCities;
    int villages = 0;
    for (int row = 0; row < std::ssize(cities); ++row) {
        if (cities[row]["name"].text() != "Калиновка")
            continue;
        ++villages;
        tap("citySelector");
        // Chooses by row and not by text, because the two villages share their label.
        tapRow("singleColumnList", row);
        tap("drumOkButton");
        EXPECT_THAT(lastQuery(), Contains(Pair("region", cities[row]["id"].text().toStdString())));
        tap("citySelector");
        EXPECT_EQ(find<List>("singleColumnList").selectedIndex(), row);
        back();
    }
    // Without this the test would pass if the loop met no such village.
    EXPECT_EQ(villages, 2);
}

TEST_F(SearchTest, KeepsItsDealTypeThroughALanguageChange)
{
    findNothing();
    launch();
    openFromMenu(FOR_HOLIDAY());
    switchToEnglish();
    EXPECT_EQ(title(), "Daily rent");
    tap("searchButton");
    // The title changes with the language while the deal type sent must not, so it cannot be
    // derived from the text on screen.
    EXPECT_THAT(lastQuery(), Contains(Pair("deal_type", "rent_daily")));
}

TEST_F(SearchTest, RepeatsAndClearsRecentSearches)
{
    store("recentSearches", R"({"searchesString":"центр|парк"})");
    launch();
    openFromMenu(FOR_SALE());
    fill("searchBarInput", "море");

    // The same row can be tried again after a failure, of whichever kind.
    for (const portal::Fault& fault :
         {portal::Fault{.kind = Kind::Answer}, {.kind = Kind::Answer, .status = 200, .body = "<html>Log in</html>"}}) {
        // The first fault is an error, the second a page of HTML under status 200, which must
        // count as a failure too.
        server.inject(fault);
        tapRow("searchesList", "парк");
        waitForPopup(SEARCHING_FAILED());
        EXPECT_THAT(lastQuery(), Contains(Pair("search", "парк")));
    }
    EXPECT_EQ(find<TextInput>("searchBarInput").text(), "море");
    // The tapped search moved to the front although it failed, and the second tap added no copy:
    // "центр|парк" became "парк|центр".
    EXPECT_EQ(stored("recentSearches")["searchesString"].text(), "парк|центр");

    tap("clearButton");
    EXPECT_TRUE(stored("recentSearches").isNull());
    EXPECT_FALSE(has("searchesList"));
    EXPECT_EQ(find<Button>("clearButton").label(), DONE());
    advance(1100ms);
    EXPECT_EQ(find<Button>("clearButton").label(), CLEAR_RECENT_LOCATIONS());
}

TEST_F(SearchTest, GathersTheCitiesOfTheLastProvinceFromAllPages)
{
    // Adds 1200 places under province 2, enough for its cities to come in several pages.
    server.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                   "INSERT INTO regions (name, kind, parent_id, lat, lon) SELECT 'Село ' || i, 'locality', 2, 50, 30 "
                   "FROM n");
    launch();
    openFromMenu(FOR_SALE());
    // A reference, unlike a copy, follows the model, so the sizes below are those at the time of
    // each check.
    const Record::Items& cities = get<FiltersModel>().mainCities;

    server.inject({.kind = Kind::Answer, .targetContains = "locality"});
    pick("regionSelector", PROVINCE);
    waitForPopup(SEARCHING_FAILED());
    EXPECT_FALSE(find("citySelector").isEnabled());

    pick("regionSelector", PROVINCE);
    settle();
    EXPECT_GT(cities.size(), 1200);

    // The first page frees the screen, and a province chosen then abandons the rest.
    server.inject({.kind = Kind::Hold, .targetContains = "page=2"});
    pick("regionSelector", PROVINCE);
    waitUntil([this] { return server.heldRequests() == 1; });
    EXPECT_EQ(popupType(), "");
    pick("regionSelector", "Одесская область");
    // The page let go here belongs to the province left behind, so none of its places may join the
    // list of the new one.
    server.release();
    settle();
    EXPECT_LT(cities.size(), 100);
    EXPECT_EQ(cities.at(0)["name"].text(), "Одесса");
}

TEST_P(Tour, SearchAndFilters)
{
    store("recentSearches",
          R"({"searchesString":"Крещатик|квартира с видом на море и большой террасой в центре|Львов"})");
    launch();
    useLanguage();
    openFromMenu(FOR_HOLIDAY());
    screenshot("search");
    pick("regionSelector", "Днепропетровская область");
    fill("searchBarInput", "центр");
    tap("clearButton");
    screenshot("search-cleared");

    openFromMenu(FILTERS());
    screenshot("filters");
    tapText(FOR_HOLIDAY());
    pick("regionSelector", "Днепропетровская область");
    pick("sortingSelector", LOWEST_PRICE());
    screenshot("filters-end");
    tap("priceRangeSelector");
    tapRow("drumMinList", "500");
    screenshot("filters-price");
}

TEST_F(SearchTest, TheListIsTitledAndCountedByTheSearchThatFoundIt)
{
    // Drops the last part, after the final bar, and keeps the rest: "Киев | 12" gives "Киев".
    const auto countLine = [this] { return find<Label>("countLine").text().section(" | ", 0, -2); };
    launch();
    openFromMenu(FILTERS());
    tapText(FOR_RENT());
    pick("regionSelector", PROVINCE);
    pick("citySelector", "Киев");
    tap("applyButton");
    EXPECT_EQ(countLine(), "Киев");
    EXPECT_EQ(title(), FOR_RENT_FILTERS());

    // A search that fails leaves the list before it as it was.
    tap("searchBtn");
    EXPECT_EQ(title(), FOR_RENT());
    // Spoils one search only; the same keyword goes through further down without a new fault.
    server.inject({.kind = Kind::Answer});
    fill("searchBarInput", "дом\n");
    waitForPopup(SEARCHING_FAILED());
    waitForNoPopup();
    back();
    EXPECT_EQ(countLine(), "Киев");

    tap("searchBtn");
    fill("searchBarInput", "дом\n");
    EXPECT_EQ(countLine(), "дом");
    EXPECT_EQ(title(), FOR_RENT_RESULTS());
    EXPECT_EQ(popupType(), "");
}

TEST_F(SearchTest, AHostileAnswerFailsTheSearchAloneAndTheNextOneGoesOn)
{
    launch();
    openFromMenu(FOR_SALE());
    fill("searchBarInput", "дом");
    const std::string page = R"({"count":1,"next":null,"previous":null,"results":[{"id":1,"address":"Киев"}]})";
    for (const HostileAnswer& hostile : hostileAnswers(page)) {
        server.inject(hostile.fault);
        tap("searchButton");
        waitForPopup(SEARCHING_FAILED());
        // Waits for the popup to go, or the next round could take it for its own.
        waitForNoPopup();
        EXPECT_TRUE(shows<SearchView>()) << hostile.what;
        EXPECT_EQ(find<TextInput>("searchBarInput").text(), "дом") << hostile.what;
    }
    // No fault is left now, so the same tap must lead to the results.
    tap("searchButton");
    waitFor<ResultsView>();
}

TEST_F(SearchTest, MembersThatNobodyReadsFailNothingWhateverTheyHold)
{
    launch();
    // 100,000 lists one inside the other, which could exhaust the stack of a reader that calls
    // itself for each level.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    std::string wide = "{";
    for (int key = 0; key < 5'000; ++key)
        wide += "\"k" + std::to_string(key) + R"(":{"description":"x"},)";
    // Overwrites the comma after the last member, so that the object ends as valid JSON.
    wide.back() = '}';
    struct Case {
        const char* what;
        std::string member;
        int records;
    };
    const std::vector<Case> cases{
        {"150 KB of text in every record", '"' + std::string(150'000, 'x') + '"', 10},
        {"10 MB of text", '"' + std::string(10 << 20, 'x') + '"', 1},
        {"lists nested 100,000 deep", deep, 10},
        {"an object of 5,000 keys whose members have names that are read", wide, 10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string records;
        // The member goes into each record and into the page itself, so the case of 10 MB sends
        // about 20 MB, and the one of 150 KB with ten records sends eleven copies.
        for (int id = 1; id <= test.records; ++id)
            records += std::string(id > 1 ? "," : "") + R"({"id":)" + std::to_string(id) + R"(,"seo_text":)" +
                       test.member + R"(,"address":"Киев"})";
        server.inject({.kind = Kind::Answer,
                       .targetContains = "/properties/",
                       .status = 200,
                       .body = R"({"count":)" + std::to_string(test.records) + R"(,"next":null,"previous":null,)" +
                               R"("seo_text":)" + test.member + R"(,"results":[)" + records + "]}"});
        openFromMenu(FOR_SALE());
        fill("searchBarInput", "дом");
        tap("searchButton");
        waitFor<ResultsView>();
        const Record shown = get<ResultsModel>().resultsObject;
        EXPECT_EQ(shown["results"].size(), test.records);
        EXPECT_EQ(shown["results"].at(0)["address"].text(), "Киев");
        // The members are left out of the record altogether, not merely ignored after being kept.
        EXPECT_FALSE(shown.has("seo_text") || shown["results"].at(0).has("seo_text"));
    }
}
