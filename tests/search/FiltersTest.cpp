/*
 * Fills in the filters form and compares the query that reaches the server with the values chosen.
 * An empty answer is set up for the searches before launch, so that applying brings a popup and
 * leaves the form open for the next change. The sent query is read only after that popup, and the
 * rows and models then tell what was kept, dropped or reset.
 */
#include "search/SearchTest.h"

#include "events/PopUpEvent.h"
#include "flows/Navigator.h"
#include "models/ResultsModel.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "views/FiltersView.h"

using namespace TextConstants;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Pair;

namespace {

class FiltersTest : public SearchTest {
protected:
    void SetUp() override
    {
        findNothing();
        launch();
        openFromMenu(FILTERS());
    }

    /// An empty end is left open.
    void pickRange(const QString& row, const QString& min, const QString& max)
    {
        tap(row);
        if (!min.isEmpty())
            tapRow("drumMinList", min);
        if (!max.isEmpty())
            tapRow("drumMaxList", max);
        tap("drumOkButton");
    }

    Query apply()
    {
        tap("applyButton");
        waitForPopup(PopUpEvent::NO_FILTERED_RESULTS_FOUND());
        return lastQuery();
    }

    static Query defaults(const char* dealType)
    {
        return {{"deal_type", dealType},
                {"currency", "UAH"},
                {"ordering", "price_uah"},
                {"property_type", "flat"},
                {"format", "json"}};
    }
};

} // namespace

TEST_F(FiltersTest, SendsEveryValueAndResetsThem)
{
    EXPECT_EQ(apply(), defaults("sale"));

    // A day before 1 March 2024 is 29 February, so min_update also proves the step across a month
    // in a leap year.
    clock().epoch = QDateTime({2024, 3, 1}, {12, 0});
    geolocation().moved.fire({50.45, 30.52});
    tapText(FOR_RENT());
    fill("searchbarInput", "балкон\n");
    pick("propertyTypeSelector", HOUSE());
    pickRange("numberOfRoomsSelector", "2", "4");
    pickRange("priceRangeSelector", "150", "4500");
    pick("currencySelector", "Евро");
    pick("regionSelector", PROVINCE);
    pick("citySelector", "Киев");
    pick("timeRangeSelector", A_DAY());
    pick("radiusSelector", "0.50");
    pick("sortingSelector", MOST_RECENT());
    // Compares the whole query, so an extra variable fails as well. The region is the city's id,
    // 3, and takes the place of the province's.
    EXPECT_EQ(apply(), (Query{{"radius", "0.50"},
                              {"lat", "50.450000"},
                              {"lon", "30.520000"},
                              {"search", "балкон"},
                              {"deal_type", "rent"},
                              {"min_rooms", "2"},
                              {"max_rooms", "4"},
                              {"currency", "EUR"},
                              {"min_price", "150"},
                              {"max_price", "4500"},
                              {"min_update", "2024-02-29"},
                              {"ordering", "-updated"},
                              {"region", "3"},
                              {"property_type", "house"},
                              {"format", "json"}}));
    EXPECT_THAT(texts(), IsSupersetOf<QString>({"2 - 4", "150 - 4500", "Киев", "0.50"}));
    EXPECT_EQ(get<FiltersModel>().stringSearch(), "балкон");

    // Another province drops the city.
    pick("regionSelector", "Одесская область");
    EXPECT_EQ(valueOf("citySelector"), SELECT());
    EXPECT_THAT(apply(), Contains(Pair("region", get<FiltersModel>().selectedRegionID.toStdString())));
    EXPECT_EQ(get<ResultsModel>().searchedCity, "");
    EXPECT_EQ(get<ResultsModel>().searchedRegion, "Одесская область");

    tap("resetButton");
    EXPECT_FALSE(find("citySelector").isEnabled());
    EXPECT_EQ(valueOf("regionSelector"), SELECT());
    // The reset clears the filters but stays on the tab for rent.
    EXPECT_EQ(apply(), defaults("rent"));
}

TEST_F(FiltersTest, AsksForGuestsOnDailyRentAndForRoomsOtherwise)
{
    // Beds are sent as one guests_limit, the upper end if there is one and else the lower: 2 to 4
    // gives 4, and 2 alone gives 2. Rooms keep their ends apart.
    const struct {
        TextKey tab;
        QString min, max;
        TextKey title;
        Query rooms;
    } cases[] = {
        {FOR_HOLIDAY, "2", "4", NUMBER_OF_BEDS, {{"guests_limit", "4"}}},
        {FOR_HOLIDAY, "2", "", NUMBER_OF_BEDS, {{"guests_limit", "2"}}},
        {FOR_SALE, "2", "", NUMBER_OF_ROOMS, {{"min_rooms", "2"}}},
        {FOR_SALE, "", "3", NUMBER_OF_ROOMS, {{"max_rooms", "3"}}},
    };
    for (const auto& [tab, min, max, title, rooms] : cases) {
        tap("resetButton");
        tapText(tab());
        pickRange("numberOfRoomsSelector", min, max);
        EXPECT_EQ(find<ChoiceRow>("numberOfRoomsSelector").title(), title());
        Query sent = apply();
        // Takes out by name what the form sends anyway, whatever its value, so that only the
        // variables of the range are left to compare.
        std::erase_if(sent, [](const auto& variable) { return defaults("").contains(variable.first); });
        EXPECT_EQ(sent, rooms);
    }
}

TEST_F(FiltersTest, UsesTheFirstFixOfAVisitUntilALaterVisitGetsOne)
{
    const auto reopenAndApply = [this] {
        tap("cancelBtn");
        openFromMenu(FILTERS());
        pick("radiusSelector", "5");
        return apply();
    };
    // With no fix so far, the radius is chosen but not sent.
    EXPECT_EQ(reopenAndApply(), defaults("sale"));

    // Both fixes fall into one visit, so the next visit starts out with the first, 50, and not 51.
    // The fix at 52 is then the first of that later visit and replaces it.
    geolocation().moved.fire({50, 30});
    geolocation().moved.fire({51, 31});
    EXPECT_THAT(reopenAndApply(), IsSupersetOf({Pair("radius", "5"), Pair("lat", "50.000000")}));
    geolocation().moved.fire({52, 32});
    EXPECT_THAT(apply(), Contains(Pair("lat", "52.000000")));
}

TEST_F(FiltersTest, RefinesTheSearchBeforeAndKeepsItsValuesAfterAFailure)
{
    tap("cancelBtn");
    openFromMenu(FOR_RENT());
    fill("searchBarInput", "парк");
    pick("regionSelector", PROVINCE);
    pick("citySelector", "Киев");
    settle();

    // Set before opening, as it marks the form as opened from the results, where the tabs and the
    // keyword field are left out.
    get<FiltersModel>().initScreen = {"ResultsView"};
    get<Navigator>().open(Screen::FiltersView);
    EXPECT_FALSE(has("filtersTabBar") || has("searchbarInput"));
    EXPECT_TRUE(find("citySelector").isEnabled());
    EXPECT_THAT(apply(), IsSupersetOf({Pair("search", "парк"), Pair("region", "3"), Pair("deal_type", "rent")}));

    // The empty answer set up for all the searches has to go first, or it could be served in place
    // of the failure.
    server.clearFaults();
    server.inject({.kind = portal::Fault::Kind::Answer});
    tap("applyButton");
    waitForPopup(AN_ERROR_OCCURED());
    EXPECT_EQ(valueOf("citySelector"), "Киев");
}
