/*
 * Follows a signed-in user from the profile into their lists and back. One test changes the owners
 * in the portal's database between two visits and expects the stored ids to follow. The other
 * signs out and then walks the whole way back, where nothing of the user may appear or be asked
 * for.
 */
#include "account/AccountTest.h"

#include "customComponents/ResultItem.h"
#include "models/GameModel.h"
#include "views/HomeView.h"
#include "views/ListScreens.h"
#include "views/LogInView.h"

using namespace TextConstants;

namespace {

using Profile = AccountTest;

TEST_F(Profile, OwnListingIdsAreFetchedAgainOnlyWhenThePortalCountsOthers)
{
    launchSignedIn();
    tap("profileBtn");
    tap("addOwnArrowButton");
    waitFor<OwnPropertiesView>();
    settle();
    EXPECT_EQ(requests("GET", "?own").size(), 1);

    // Two listings go to another owner and one comes in. An even exchange would leave the count as
    // it was.
    server.execute(
        "UPDATE listings SET owner_id = 3 WHERE id IN (5, 6); UPDATE listings SET owner_id = 1 WHERE id = 99");
    back();
    tap("addOwnArrowButton");
    waitFor<OwnPropertiesView>();
    settle();
    EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), 22);
    EXPECT_TRUE(user().isOwned(99));
    EXPECT_FALSE(user().isOwned(5));
}

TEST_F(Profile, AfterASignOutTheWayBackShowsNothingOfTheUser)
{
    launchSignedIn();
    tap("profileBtn");
    for (const auto& [row, screenTitle] : {std::pair("searchesArrowButton", SAVED_SEARCHES()),
                                           {"propertiesArrowButton", SAVED_PROPERTIES()},
                                           {"addOwnArrowButton", OWN_PROPERTIES()}}) {
        tap(row);
        settle();
        EXPECT_EQ(title(), screenTitle);
        // Leaves by the menu, as going back would take the list off the way that is walked later.
        openFromMenu(PROFILE());
    }
    tap("signOutButton");
    EXPECT_TRUE(shows<HomeView>());
    // Compared as a whole, so that a single member left over from the user fails it.
    EXPECT_EQ(stored("savedUser").toJson(), R"({"isLoggedIn":false})");

    // The listing form would be filled in for nothing.
    back();
    tap("addPropertiesArrowButton");
    EXPECT_TRUE(shows<LogInView>());

    server.clearRequests();
    // More steps than screens were opened, so the walk ends at the home view.
    for (int step = 0; step < 20; ++step) {
        back();
        waitForNoPopup();
        EXPECT_FALSE(texts().contains("АННА") || has("searchesArrowButton") || has("accordionItemHeader") ||
                     shows<ResultItem>());
    }
    EXPECT_THAT(get<GameModel>().viewsStack, testing::ElementsAre(Screen::HomeView));
    EXPECT_THAT(requests("GET", "mobile_api"), testing::IsEmpty());
}

} // namespace
