/*
 * Drives a signed-in user's saved and own listings through the screens and compares what the list
 * shows with rows held by a test server. Each test signs in, opens a list from the profile or by
 * helper, and reads `countLine()` and `listed()` after paging, removing, going back or signing
 * out. The account owns ids 1 to 23 and has saved 24 to 47, so an id alone tells which list it
 * came from. Rows changed by SQL are changed before the sign-in.
 */
#include "results/ListTest.h"

#include "flows/SignOut.h"
#include "views/ListScreens.h"

using namespace TextConstants;
using End = ResultsList::End;
using testing::Contains;
using testing::Each;
using testing::Field;
using testing::IsEmpty;
using testing::Le;
using testing::Not;

TEST_F(ListTest, SavedListingsPageBothWaysAroundADeletedOne)
{
    // Both ids stay saved, so they keep their places: the count still reads 24, and the two full
    // pages from 47 to 28 include them.
    server.execute("DELETE FROM listings WHERE id IN (46, 30)");
    launchSignedIn();
    tap("profileBtn");
    tap("propertiesArrowButton");
    EXPECT_EQ(countLine(), "24");
    EXPECT_THAT(texts(&item(1)), Contains(OBJECT_WAS_DELETED()));
    tap(item(1));
    EXPECT_FALSE(shows<DetailsView>());

    tap(item(0));
    // The second page of the pager is the deleted 46, which has no place to show on a map, so the
    // button leaves the title as it was.
    swipe(find("detailsPager"));
    EXPECT_THAT(texts(), Contains("Item is missing!"));
    tap("mapBtn");
    EXPECT_EQ(title(), DETAILS());
    back();
    EXPECT_EQ(title(), SAVED_PROPERTIES());

    server.inject({.kind = Kind::Hold, .targetContains = "properties/35"});
    pushTo(End::Bottom);
    // The entries after it come beside it, to the last of the page; the count stops at the one that is held.
    waitUntil([this] { return server.heldRequests() == 1 && !requests("GET", "properties/28/").empty(); });
    // The second page runs from 37 to 28, so the held 35 is its third entry of ten.
    EXPECT_EQ(find<Label>("loadingLabel").text(), "30%");
    server.release();
    settle();
    turnPage(End::Bottom);
    // Two pages are kept at a time: loading 27 to 24 drops 47 to 38, which leaves 14 rows.
    EXPECT_EQ(listed(), run(37, 24));
    turnPage(End::Bottom);
    EXPECT_EQ(list().scrollPosition(), list().maxScrollPosition() - 50);
    turnPage(End::Top);
    EXPECT_EQ(listed(), run(47, 28));
    EXPECT_EQ(idsOf(get<ResultsModel>().allResults), run(47, 28));
}

TEST_F(ListTest, RemovingSavedListingsLosesNoneOfTheLaterOnes)
{
    launchSignedIn();
    openSaved();
    turnPage(End::Bottom);
    // The portal's third page is gone after this, and its listings have moved into the second.
    for (int index = 10; index < 14; ++index) {
        // The index moves on because a removed row keeps its place; the final check still finds
        // all of 47 to 24, although the count has dropped to 20.
        swipe(item(index));
        tap("deleteIndicatorSprite");
        waitForNoPopup();
    }
    EXPECT_EQ(countLine(), "20");
    turnPage(End::Bottom);
    EXPECT_EQ(listed(), run(47, 24));
    EXPECT_EQ(popupText(), "");
}

TEST_F(ListTest, OwnListingsPageWithTheTokenAndLeadToDetailsAndEditing)
{
    launchSignedIn();
    tap("profileBtn");
    tap("addOwnArrowButton");
    EXPECT_EQ(countLine(), "23");
    turnPage(End::Bottom);
    turnPage(End::Bottom);
    // The 23 listings come in pages of 10, 10 and 3, so the last two pages hold 13 rows and the
    // first two hold 20.
    EXPECT_EQ(list().count(), 13);
    turnPage(End::Top);
    EXPECT_EQ(list().count(), 20);

    swipe(item(15));
    tap("detailsIndicatorSprite");
    EXPECT_EQ(detailsId(), listed()[15]);
    back();
    EXPECT_EQ(title(), OWN_PROPERTIES());

    // Among a search's results an own listing offers its edit form, saved or not.
    get<UserModel>().savedProperties()["saved_properties_ids"].append(1);
    search(1, 5);
    swipe(item(0));
    tap("editIndicatorSprite");
    EXPECT_EQ(title(), EDIT_PROPERTY());
    EXPECT_EQ(get<ResultsModel>().currentResultObject["id"].integer(), 1);

    // The form leads back to the own listings, not to the search's under their title. There a tap edits.
    tap("backBtn");
    settle();
    EXPECT_EQ(countLine(), "23");
    // Taken before the tap, which replaces the screen that the row belongs to.
    const Record tapped = item(3).data;
    tap(item(3));
    EXPECT_EQ(title(), EDIT_PROPERTY());
    EXPECT_TRUE(get<ResultsModel>().currentResultObject.isSameAs(tapped));
}

TEST_F(ListTest, ListsReachedByBackNeverPassOffAnotherListsListings)
{
    launchSignedIn();
    search(101, 130);
    get<ResultsModel>().searchedCity = "Киев";
    openSaved();
    openOwn();
    search(101, 130);

    back();
    settle();
    EXPECT_EQ(countLine(), "23");
    // The search just left holds ids from 101 and the saved list starts at 24, so a row left over
    // from either would break this bound.
    EXPECT_THAT(listed(), Each(Le(23)));
    back();
    settle();
    EXPECT_EQ(listed(), run(47, 38));

    // The results screen shows whichever first page is left, and can page through it.
    back();
    ASSERT_TRUE(shows<ResultsView>());
    EXPECT_EQ(countLine(), "24");
    server.clearRequests();
    turnPage(End::Bottom);
    EXPECT_EQ(listed(), run(47, 28));
    // Paging here must go on with the saved list, whose rows are shown, and not repeat the search
    // for 101 to 130.
    EXPECT_EQ(requests("GET", "saved-properties").size(), 1);
    EXPECT_THAT(requests("GET", "mobile_api"), Each(Field(&portal::Request::authorization, Not(IsEmpty()))));
}

TEST_F(ListTest, ListsReachedByBackAfterASignOutShowNothingOfTheUser)
{
    launchSignedIn();
    search(101, 130);
    openSaved();
    openOwn();
    get<SignOut>().run();
    server.clearRequests();
    // One step back for each of the two account lists; the third reaches the search results.
    for (int i = 0; i < 2; ++i) {
        back();
        EXPECT_EQ(title(), LOG_IN());
    }
    back();
    EXPECT_EQ(countLine(), "0");
    EXPECT_EQ(list().count(), 0);
    // Gives a late request time to go out before the check that there was none.
    settle();
    EXPECT_TRUE(requests("GET", "mobile_api").empty());
}

TEST_F(ListTest, TheLastOwnListingOnceDeletedIsShownNowhere)
{
    // Leaves listing 1 as the only one the user owns, so that deleting it empties the list.
    server.execute("UPDATE listings SET owner_id = 2 WHERE owner_id = 1 AND id <> 1");
    launchSignedIn();
    tap("profileBtn");
    tap("addOwnArrowButton");
    EXPECT_EQ(countLine(), "1");
    tap(item(0));
    waitForNoPopup();
    tap("deleteButton");
    tap("agreeButton");
    waitForPopup(NO_PROPERTIES_TO_EDIT());
    // The form stays open under the message; only going back shows the emptied list, and one more
    // step leads to the profile.
    EXPECT_EQ(title(), EDIT_PROPERTY());

    waitForNoPopup();
    back();
    EXPECT_EQ(title(), OWN_PROPERTIES());
    EXPECT_EQ(countLine(), "0");
    EXPECT_EQ(list().count(), 0);
    back();
    EXPECT_EQ(title(), PROFILE());
}
