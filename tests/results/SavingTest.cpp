/*
 * Checks that saving and removing listings keeps the marks on cards and rows, the header of the
 * details, the stored user and the server in step. A change goes out as a POST, and a GET then
 * refreshes the saved listings, so some tests spoil or hold one of the two to see what the screens
 * make of it. The fixture's helpers swipe a listing open, tap its panel and wait for the popup
 * that reports the outcome. Items 0, 1 and 2 of the search are listings 47, 48 and 49.
 */
#include "results/ListTest.h"
#include "support/HeldTimer.h"
#include "support/Logged.h"
#include "support/Sanitizer.h"
#include "support/SmallDisk.h"

using namespace TextConstants;
using testing::ElementsAre;
using testing::Pair;

namespace {

/// A search that finds listing 47, which the demo user has saved, and 48 and 49, which they have not.
class SavingTest : public ListTest {
protected:
    void act(int index, const QString& panel)
    {
        swipe(item(index));
        tap(panel);
    }

    // Spoils a request of that method to the saved listings, and is called anew before each action
    // that should fail. Refusing POST stops the change itself, refusing GET only the refresh after
    // it.
    void refuse(const char* method)
    {
        server.inject({.kind = Kind::Answer, .method = method, .targetContains = "saved-properties"});
    }

    // Forgets the requests of the sign-in at the end, so that later counts hold only what the test
    // itself brings about.
    void signInFromPopup()
    {
        fill("emailField", portal::DEMO_EMAIL);
        fill("passwordField", portal::DEMO_PASSWORD);
        tap("popLogInButton");
        waitForNoPopup();
        server.clearRequests();
    }

    // Also waits until the popup has gone by itself, so that the next step neither taps on it nor
    // takes it for a new one.
    void expectPopup(const QString& text)
    {
        waitForPopup(text);
        settle();
        waitForNoPopup();
    }
};

} // namespace

TEST_F(SavingTest, CardsAndRowsSaveAndRemove)
{
    launchSignedIn();
    for (const Screen screen : {Screen::ResultsView, Screen::ListResultsView}) {
        search(47, 49, screen);
        // Subtracts the time already run, so that the clock reads 09:05:00 now: after 3000 ms the
        // epoch becomes 09:04:57. The seconds stay out of the check below because the swipe and
        // the tap may take some.
        clock().epoch = QDateTime({2031, 1, 2}, {9, 5}).addMSecs(-clock().now().count());
        EXPECT_FALSE(holds(item(1), "checkImage"));
        act(1, "saveIndicatorSprite");
        EXPECT_EQ(popupText(), SAVING());
        expectPopup(PROPERTY_SAVED());
        EXPECT_THAT(requests("POST", "").at(0).form,
                    ElementsAre(Pair("created", testing::StartsWith("2031-01-02T09:05:")), Pair("property", "48"),
                                Pair("property_detail", item(1).data["detail_url"].text().toStdString()),
                                Pair("url", ""), Pair("user", "1")));
        EXPECT_TRUE(holds(item(1), "checkImage"));
        EXPECT_EQ(stored("savedUser")["savedProperties"]["count"].integer(), 25);

        act(1, "deleteIndicatorSprite");
        expectPopup(PROPERTY_DELETED());
        EXPECT_EQ(requests("POST", "").at(1).target, "/mobile_api/saved-properties/48/delete_by_property_id/");
        EXPECT_FALSE(holds(item(1), "checkImage") || has("deleteIndicatorSprite"));
        EXPECT_EQ(stored("savedUser")["savedProperties"]["count"].integer(), 24);
    }
}

TEST_F(SavingTest, AVeryLongListOfSavedIdsCostsACardNothing)
{
    launchSignedIn();
    // The other ids run from 1,000,001 to 3,000,000 and 47 comes last, so a search along the list
    // has to pass two million of them first.
    constexpr qint64 OTHERS = 2'000'000;
    Record::Items ids;
    for (qint64 id = 1; id <= OTHERS; ++id)
        ids.emplace_back(1'000'000 + id);
    ids.emplace_back(47);
    const Record idList = Record::list(std::move(ids));
    Record page = get<UserModel>().savedProperties();
    page.set("saved_properties_ids", idList);
    get<UserModel>().setSavedProperties(page);
    waitUntil([this] { return get<UserModel>().isSaved(47); });

    // What a card cost when it looked for its id along the list.
    HeldTimer timer;
    timer.start();
    const bool found = std::ranges::any_of(idList, [](const Record& id) { return id.integer() == 47; });
    const qint64 scan = timer.nsecsElapsed();
    // Makes 2000 lookups, a hit and a miss for each of 1000 cards, which together must take less
    // time than one scan.
    timer.restart();
    for (int card = 0; card < 1000; ++card)
        ASSERT_TRUE(found && get<UserModel>().isSaved(47) && !get<UserModel>().isSaved(48));
    if (!IS_SANITIZED) {
        EXPECT_LT(timer.nsecsElapsed(), scan);
    }

    search(47, 49, Screen::ResultsView);
    EXPECT_TRUE(holds(item(0), "checkImage"));
    act(1, "saveIndicatorSprite");
    expectPopup(PROPERTY_SAVED());
    waitUntil([this] { return holds(item(1), "checkImage"); });
}

TEST_F(SavingTest, TheMarksTellTheTruthWhenRequestsFail)
{
    launchSignedIn();
    search(47, 49, Screen::ListResultsView);
    refuse("POST");
    act(0, "deleteIndicatorSprite");
    expectPopup(DELETING_FAILED());
    EXPECT_TRUE(holds(item(0), "checkImage") && has("deleteIndicatorSprite"));

    refuse("POST");
    act(1, "saveIndicatorSprite");
    expectPopup(SAVING_FAILED());
    EXPECT_FALSE(holds(item(1), "checkImage"));

    refuse("GET");
    act(1, "saveIndicatorSprite");
    expectPopup(AN_ERROR_OCCURED());
    // Reads the mark in the card view and not on the row that was tapped, so it has to come from
    // what both views share.
    tap("normalViewButton");
    EXPECT_TRUE(holds(item(1), "checkImage")) << "the save went through, though the refresh after it did not";
}

TEST_F(SavingTest, AVisitorSignsInFirst)
{
    launch();
    search(47, 49, Screen::ListResultsView);
    act(1, "saveIndicatorSprite");
    EXPECT_EQ(popupText(), MUST_BE_LOGGED_IN());
    EXPECT_TRUE(requests("POST", "").empty());
    fill("emailField", portal::DEMO_EMAIL);
    fill("passwordField", portal::DEMO_PASSWORD);
    tap("popLogInButton");
    waitForNoPopup();

    EXPECT_TRUE(holds(item(0), "checkImage"));
    // Signing in does not carry on with the save, so the panel, still open, is tapped once more.
    tap("saveIndicatorSprite");
    expectPopup(PROPERTY_SAVED());
    EXPECT_TRUE(holds(item(1), "checkImage"));
}

TEST_F(SavingTest, AFullDiskKeepsEveryStoreWholeAndTheNextChangeIsWritten)
{
    const SmallDisk disk(settings.dataDirectory, 256);
    if (!disk.isMounted())
        GTEST_SKIP() << "Mounting a file system takes a privilege that this run lacks.";
    store("AppStartCount", R"({"notFirstTime":true})");
    store("recentSearches", R"({"searchesString":"центр"})");
    launchSignedIn();
    const QByteArray signedIn = stored("savedUser").toJson();
    const auto searchFor = [this](const QString& text) {
        openFromMenu(FOR_SALE());
        fill("searchBarInput", text + '\n');
        settle();
    };

    const Logged logged;
    disk.fill("filler");
    search(47, 49);
    act(1, "saveIndicatorSprite");
    expectPopup(PROPERTY_SAVED());
    searchFor("море");
    // The server took the save, but the file must still hold its old content in full and not a
    // part of the new.
    EXPECT_EQ(stored("savedUser").toJson().toStdString(), signedIn.toStdString());
    EXPECT_EQ(stored("recentSearches")["searchesString"].text(), "центр");
    for (const char* name : {"savedUser", "recentSearches"})
        EXPECT_THAT(logged.holding(QString("Cannot write %1/%2.json").arg(settings.dataDirectory, name)),
                    testing::Not(testing::IsEmpty()));

    launch();
    EXPECT_TRUE(get<UserModel>().isLoggedIn());
    EXPECT_EQ(get<SearchModel>().locations(), QStringList{"центр"});

    QFile::remove(settings.dataDirectory + "/filler");
    search(47, 49);
    act(2, "saveIndicatorSprite");
    expectPopup(PROPERTY_SAVED());
    // 24 at the start, then listing 48 while the disk was full and 49 now.
    EXPECT_EQ(stored("savedUser")["savedProperties"]["count"].integer(), 26);
    searchFor("море");
    EXPECT_EQ(stored("recentSearches")["searchesString"].text(), "море|центр");
}

// Listing 47 is one that the demo user has saved already.
TEST_F(SavingTest, ASignInFromThePopupShowsTheUsersSavedListingsAtOnce)
{
    for (const Screen screen : {Screen::ResultsView, Screen::ListResultsView}) {
        store("savedUser", "{}");
        launch();
        search(47, 49, screen);
        // Leaves the panel of listing 49 open across the sign-in, to see that it still offers
        // saving while that of 47 turns to removal.
        swipe(item(2));
        act(0, "saveIndicatorSprite");
        EXPECT_EQ(popupText(), MUST_BE_LOGGED_IN());
        signInFromPopup();
        EXPECT_TRUE(holds(item(0), "deleteIndicatorSprite"));
        EXPECT_FALSE(holds(item(0), "saveIndicatorSprite"));
        EXPECT_TRUE(holds(item(2), "saveIndicatorSprite"));

        tap("deleteIndicatorSprite");
        expectPopup(PROPERTY_DELETED());
        EXPECT_THAT(requests("POST", "saved-properties"), testing::SizeIs(1));
        EXPECT_FALSE(holds(item(0), "deleteIndicatorSprite"));
        // Puts back what the removal took from the server, since the next pass and the part after
        // the loop need 47 saved again.
        server.execute("INSERT INTO saved_listings (user_id, listing_id) VALUES (1, 47)");
    }

    store("savedUser", "{}");
    launch();
    search(47, 49, Screen::ListResultsView);
    tap(item(0));
    tap("savePropertyBtn");
    EXPECT_EQ(popupText(), MUST_BE_LOGGED_IN());
    signInFromPopup();
    EXPECT_TRUE(has("deleteBtn"));
    EXPECT_FALSE(has("savePropertyBtn"));
    EXPECT_TRUE(holds(find("detailsPager"), "checkImage"));
}

TEST_F(SavingTest, TheHeaderActsOnTheListingShownEvenWhenAnswersAreLate)
{
    launchSignedIn();
    search(47, 49, Screen::ListResultsView);
    tap(item(0));
    tap("deleteBtn");
    EXPECT_EQ(popupText(), ARE_YOU_SURE_TO_DELETE());
    refuse("GET");
    tap("agreeDeleteSavedPropertyButton");
    expectPopup(PROPERTY_DELETED());
    EXPECT_TRUE(has("savePropertyBtn"));

    swipe(find("detailsPager"));
    server.clearRequests();
    // Held so that the test can tap twice and move on to listing 49 before the answer for 48
    // comes. The second tap must send nothing, and the late answer must change 48 and not the
    // listing shown.
    server.inject({.kind = Kind::Hold, .method = "POST"});
    tap("savePropertyBtn");
    tap("savePropertyBtn");
    waitUntil([this] { return server.heldRequests() == 1; });
    swipe(find("detailsPager"));
    server.release();
    expectPopup(PROPERTY_SAVED());
    EXPECT_EQ(requests("POST", "").size(), 1);
    EXPECT_EQ(detailsId(), 49);
    EXPECT_TRUE(has("savePropertyBtn"));

    swipe(find("detailsPager"), Qt::RightArrow);
    EXPECT_TRUE(has("deleteBtn"));
    back();
    EXPECT_FALSE(holds(item(0), "checkImage"));
    EXPECT_TRUE(holds(item(1), "checkImage"));
}
