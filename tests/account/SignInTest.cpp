/*
 * Plays sign-ins against a portal server that the test controls, then checks the model, the stored
 * user and the requests that were sent. The usual path is to open the form, put faults into the
 * server, sign in, and wait for the profile or for an error message. Faults and the request log
 * live in the server and outlast a single attempt, so the tests clear them between attempts.
 * Launching the application again shows whether an outcome reached the store or was only in
 * memory. Some tests change rows with SQL directly in the server's database.
 */
#include "account/AccountTest.h"

#include "customComponents/CustomTextInputField.h"
#include "flows/AccountSync.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/GameModel.h"
#include "platform/controls/Button.h"
#include "support/HostileAnswers.h"
#include "views/LogInView.h"
#include "views/ProfileView.h"

using namespace TextConstants;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class SignIn : public AccountTest {
protected:
    void openForm()
    {
        launch();
        tap("profileBtn");
        // The start and the tap may have sent requests of their own. With those dropped, a test
        // can say that the form itself sent nothing.
        server.clearRequests();
    }

    void restartSignedOut()
    {
        // Faults go first, or the start inside `openForm()` could meet one left by the case
        // before. The store is replaced between two runs, and `{}` holds no `isLoggedIn`, so
        // nobody is signed in at the next start.
        server.clearFaults();
        quit();
        store("savedUser", "{}");
        openForm();
    }

    /// With the seed's three, that makes three pages.
    void addSavedSearches()
    {
        // `listings` only supplies rows to repeat the constants on, so it must hold at least 22 of
        // them. With the seed's 3 that makes 25 searches, in pages of 10, 10 and 5.
        server.execute(
            "INSERT INTO saved_searches (user_id, region_id, query) SELECT 1, 3, '{}' FROM listings LIMIT 22");
    }
};

TEST_F(SignIn, LoadsTheWholeAccountAndKeepsItOverARestart)
{
    addSavedSearches();
    openForm();
    // The line break acts as the Return key and moves from the e-mail field on to the password
    // field. The empty request list below shows that Return there does not submit the form yet.
    fill("emailField", QString(portal::DEMO_EMAIL) + '\n' + portal::DEMO_PASSWORD);
    EXPECT_THAT(server.requests(), IsEmpty());
    tap("showPasswordCheckBox");
    EXPECT_EQ(find<AccountField>("passwordField").textInput->displayText(), portal::DEMO_PASSWORD);
    tap("passwordField");
    key(Qt::Key_Return);

    waitFor<ProfileView>();
    EXPECT_EQ(title(), PROFILE());
    EXPECT_EQ(popupType(), "");
    // The form is gone from the stack, so going back from the profile leads home and not to a form
    // already used.
    EXPECT_THAT(get<GameModel>().viewsStack, ElementsAre(Screen::HomeView, Screen::ProfileView));
    EXPECT_EQ(menuButtonLabel(), SIGN_OUT());
    settle();

    launch();
    tap("profileBtn");
    EXPECT_THAT(texts(), testing::IsSupersetOf({"АННА", "КОВАЛЕНКО", "25", "24", "23"}));
    EXPECT_EQ(user().userInformation()["id"].integer(), 1);
    EXPECT_EQ(user().userInformation()["saved_properties_ids"].size(), 24);
    // Index 24 is the last of the 25 searches and comes from the third page, so the links were
    // followed to the end and the order was kept.
    EXPECT_EQ(user().savedSearches().at(24)["id"].integer(), 25);
    EXPECT_FALSE(user().savedProperties()["next"].text().contains("&format=json"));
    EXPECT_TRUE(user().isSaved(24) && user().isOwned(23));
}

TEST_F(SignIn, WithoutATokenStoresNothingAndKeepsWhatWasTyped)
{
    openForm();
    signIn(portal::DEMO_EMAIL, "wrong");
    readMessage(PopUpEvent::INVALID_USER_DATA());
    // Status 200 alone is no sign-in: each of these bodies lacks a usable token. The last one has
    // a token with a line break, which would add a header line of its own to a request that
    // carried it.
    for (const char* body : {HOTSPOT_PAGE, "{}", R"({"token":"a\r\nX-Injected: 1"})"}) {
        answer("auth/token", 200, body);
        // Nothing is typed again, so each round also needs the fields to have kept their text.
        tap("logInButton");
        readMessage(PopUpEvent::INVALID_USER_DATA());
    }
    EXPECT_TRUE(stored("savedUser").isNull());
    EXPECT_EQ(find<AccountField>("emailField").text(), portal::DEMO_EMAIL);
    EXPECT_EQ(find<AccountField>("passwordField").text(), "wrong");
}

TEST_F(SignIn, ThePersonAndTheUserTypeEachGetFiveResendsAndThenItIsUndone)
{
    openForm();
    // Six refusals are the first request and its five resends. They use the fault up, so it cannot
    // touch the next sign-in.
    answer("/user_person/", 401, {}, 6);
    signIn();
    readMessage(AN_ERROR_OCCURED());
    EXPECT_THAT(requests("GET", "/user_person/"), SizeIs(6));
    EXPECT_TRUE(shows<LogInView>());
    EXPECT_TRUE(stored("savedUser").isNull());

    // Five failures leave the sixth try to succeed. Both records fail five times, ten in all, so a
    // count shared between them would run out before the profile opens.
    answer("/user_person/", 500, {}, 5);
    answer("/user/", 500, {}, 5);
    signIn();
    waitFor<ProfileView>();
}

TEST_F(SignIn, APersonRecordRefusedForItsSizeOrItsCodingIsAskedForOnce)
{
    openForm();
    portal::Fault oversized = oversizedAnswers(R"({"results":[]})").back().fault;
    // The header promises gzip while the body is plain text, so decoding must fail although the
    // status is 200.
    const portal::Fault broken{
        .kind = portal::Fault::Kind::Answer, .status = 200, .body = "{}", .headers = {{"Content-Encoding", "gzip"}}};
    for (portal::Fault fault : {oversized, broken}) {
        server.clearRequests();
        fault.targetContains = "/user_person/";
        // The fault never runs out. A resend would be refused as well and show up in the count,
        // instead of quietly succeeding.
        fault.times = -1;
        server.inject(fault);
        signIn();
        readMessage(AN_ERROR_OCCURED());
        EXPECT_THAT(requests("GET", "/user_person/"), SizeIs(1));
        server.clearFaults();
    }
}

TEST_F(SignIn, AFailureAtAnyStepAfterTheTokenSignsNobodyIn)
{
    using Kind = portal::Fault::Kind;
    const std::string emptyPage = R"({"results":[]})";
    const auto pageLeadingTo = [](const std::string& next) {
        return R"({"count":1,"previous":null,"results":[{"id":1}],"next":")" + next + R"("})";
    };
    // This link leads back to the searches' own first page, so a walk that follows it blindly
    // would never end.
    const std::string searches = server.address() + "/mobile_api/saved-searches/?format=json";
    const std::string local = "file:///mobile_api/page/2/";
    // The body is a proper empty page apart from its size, so only the size can be the reason for
    // refusing it.
    portal::Fault oversized = oversizedAnswers(R"({"count":0,"next":null,"previous":null,"results":[]})").at(0).fault;
    oversized.targetContains = "saved-properties";
    // Each entry breaks one step after the token was given. `.skip = 1` lets the first `/user/`
    // request pass and fails the second.
    const std::vector<portal::Fault> faults{
        {.kind = Kind::Answer, .targetContains = "/user_person/", .status = 200, .body = emptyPage},
        {.kind = Kind::Answer, .targetContains = "/user/", .status = 200, .body = emptyPage},
        {.kind = Kind::Answer, .targetContains = "/user/", .skip = 1, .status = 403},
        {.kind = Kind::Answer, .targetContains = "saved-searches", .times = -1},
        {.kind = Kind::Answer,
         .targetContains = "saved-searches",
         .times = -1,
         .status = 200,
         .body = pageLeadingTo(searches)},
        {.kind = Kind::Answer, .targetContains = "saved-searches", .status = 200, .body = pageLeadingTo(local)},
        {.kind = Kind::Answer, .targetContains = "saved-properties", .status = 401},
        oversized,
    };
    addSavedSearches();
    for (const portal::Fault& fault : faults) {
        // The body is cut to 100 characters, or the oversized one would flood the output of a
        // failing case.
        SCOPED_TRACE(fault.targetContains + ' ' + fault.body.substr(0, 100));
        restartSignedOut();
        server.inject(fault);
        signIn();
        readMessage(AN_ERROR_OCCURED());
        EXPECT_TRUE(shows<LogInView>());
        EXPECT_EQ(find<AccountField>("emailField").text(), portal::DEMO_EMAIL);
        EXPECT_EQ(find<AccountField>("passwordField").text(), portal::DEMO_PASSWORD);
        expectNobodySignedIn();
        // Without the fault, a sign-in wrongly left in the store would work at this launch, so
        // being signed out proves that none was stored.
        server.clearFaults();
        launch();
        EXPECT_FALSE(user().isLoggedIn());
    }
}

TEST_F(SignIn, TheOwnListingsNeverFailItAndAFailedWalkKeepsTheIdsAsTheyWere)
{
    using Kind = portal::Fault::Kind;
    const auto pageLeadingTo = [](const std::string& next) {
        return R"({"count":1,"previous":null,"results":[{"id":7}],"next":")" + next + R"("})";
    };
    // As the portal's own links are written, so that the faults find them.
    const std::string own = "own&format";
    // The link contains `own`, so the fault answers it too. The first page is real and gives 10
    // ids, the second request gives one, and page 5 gives one more and links to itself. The walk
    // stops there with 10 + 1 + 1 = 12.
    const std::string again = server.address() + "/mobile_api/properties/?page=5&" + own + "=json";
    struct Case {
        const char* name;
        portal::Fault fault;
        qsizetype ownIds;
    };
    // The seed's user owns 23 listings, and two ids are what the sign-in before this one kept.
    const std::vector<Case> cases{
        {"the first page fails", {.kind = Kind::Answer, .targetContains = own, .status = 500}, 2},
        {"the second page fails", {.kind = Kind::Answer, .targetContains = own, .skip = 1, .status = 500}, 2},
        {"the second page drops", {.kind = Kind::Drop, .targetContains = own, .skip = 1}, 2},
        {"a link leads off the site",
         {.kind = Kind::Answer, .targetContains = own, .status = 200, .body = pageLeadingTo("file:///page/2/")},
         2},
        {"links run in a circle: what came before it is kept",
         {.kind = Kind::Answer,
          .targetContains = own,
          .skip = 1,
          .times = -1,
          .status = 200,
          .body = pageLeadingTo(again)},
         12},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        server.clearFaults();
        launchSignedIn();
        // Two ids differ from both the portal's 23 and an empty list, so the count tells whether
        // the walk left them, replaced them or cleared them.
        user().setOwnedProperties(Record::list({1, 2}));
        get<Navigator>().open(Screen::LogInView);
        // The start of a signed-in user asks for the own listings as well, so a fault put in
        // earlier could be used up before this sign-in.
        server.inject(test.fault);
        signIn();
        waitFor<ProfileView>();
        EXPECT_EQ(popupType(), "");
        EXPECT_EQ(user().savedSearches().size(), 3);
        EXPECT_EQ(user().ownedProperties().size(), test.ownIds);
        // The store is written after the profile opens, and on a busy machine that can take a while.
        waitUntil([this] { return stored("savedUser")["isLoggedIn"].isTruthy(); });
        EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), test.ownIds);
    }
}

TEST_F(SignIn, KeepsEveryIdOfTenThousandOwnListings)
{
    // The seed's user 1 owns 23 listings; these make 10,005, past a thousand pages of ten.
    server.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9982) "
                   "INSERT INTO listings (owner_id, region_id, address, description) SELECT 1, 3, 'a', 'b' FROM n");
    openForm();
    signIn();
    waitFor<ProfileView>();
    const Record ids = user().ownedProperties();
    // An assertion that stops the test, since index 10,004 is read next and exists only in a
    // complete list.
    ASSERT_EQ(ids.size(), 10'005);
    EXPECT_EQ(server.queryNumber("SELECT COUNT(*) FROM listings WHERE owner_id = 1"), 10'005);
    // A list this long is indexed in slices after the sign-in, so the ids count as owned a little later.
    const qint64 last = ids.at(10'004).integer();
    waitUntil([this, last] { return user().isOwned(1) && user().isOwned(23) && user().isOwned(last); });
}

TEST_F(SignIn, ASignedInUserWhoFailsToSignInAsAnotherIsLeftSignedOut)
{
    launchSignedIn();
    get<Navigator>().open(Screen::LogInView);
    // The refusal comes after the second user's token, at a late step. By then there is something
    // to undo, and the first user must not come back either.
    answer("saved-properties", 403);
    signIn(portal::NO_PHONE_EMAIL);
    readMessage(AN_ERROR_OCCURED());
    expectNobodySignedIn();
    launch();
    EXPECT_FALSE(user().isLoggedIn());

    // The other user inherits nothing.
    tap("profileBtn");
    signIn(portal::NO_PHONE_EMAIL);
    waitFor<ProfileView>();
    // This account has no searches, saved properties or listings of its own, so a button here
    // would mean lists left over from the first user.
    EXPECT_FALSE(has("searchesArrowButton") || has("propertiesArrowButton") || has("addOwnArrowButton"));
}

TEST_F(SignIn, ALaterSignInTakesThePlaceOfOneUnderWay)
{
    openForm();
    // The held request stops the first sign-in after its token but before its end. The checks
    // below show that until then nothing reaches the model, the file or the keyring.
    server.inject(
        {.kind = portal::Fault::Kind::Hold, .method = "GET", .targetContains = "saved-properties", .times = -1});
    signIn(portal::NO_PHONE_EMAIL);
    waitForHeldRequest();
    EXPECT_FALSE(user().isLoggedIn());
    EXPECT_TRUE(stored("savedUser").isNull());
    EXPECT_TRUE(keyring.entries.empty());

    server.clearFaults();
    get<AccountSync>().signIn(portal::DEMO_EMAIL, portal::DEMO_PASSWORD, {.form = Screen::LogInView});
    waitFor<ProfileView>();
    // The first user's answer arrives only now, after the second sign-in is complete. Settling
    // gives it the time to overwrite something, which the names below would show.
    server.release();
    settle();
    EXPECT_EQ(user().userInformation()["username"].text(), portal::DEMO_EMAIL);
    EXPECT_EQ(stored("savedUser")["userInformation"]["username"].text(), portal::DEMO_EMAIL);
}

TEST_F(SignIn, FromThePopupComesBackAfterARefusalAndLeavesTheScreenAlone)
{
    launch();
    openFromMenu(FILTERS());
    const auto stack = get<GameModel>().viewsStack;
    tap("saveSearchBtn");
    waitForPopup(MUST_BE_LOGGED_IN_SEARCH());
    signIn(portal::DEMO_EMAIL, "wrong");
    waitForPopup(PopUpEvent::INVALID_USER_DATA());
    waitForPopup(MUST_BE_LOGGED_IN());

    answer("/user_person/", 500, {}, 2);
    signIn();
    waitForNoPopup();
    EXPECT_TRUE(user().isSaved(24));
    EXPECT_EQ(title(), FILTERS());
    EXPECT_EQ(get<GameModel>().viewsStack, stack);
    // Signing in does not send the search that brought up the popup; it only closes the popup.
    EXPECT_THAT(requests("POST", "saved-searches"), IsEmpty());
}

TEST_F(SignIn, ATokenThatThePortalNoLongerTakesSignsTheUserOutHereAndAsksForANewSignIn)
{
    // Refused while the application runs, and at a start after it was refused while the application was closed.
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart);
        launchSignedIn();
        tap("profileBtn");
        // The portal forgets the token while the application still holds it, so its next request
        // with it is refused.
        server.execute("DELETE FROM tokens");
        server.clearRequests();
        if (atStart)
            launch();
        else
            tap("addOwnArrowButton");
        waitForPopup(MUST_BE_LOGGED_IN());
        // Leaves time for a resend or a second popup to appear before they are counted: one
        // refused request must be enough.
        settle();
        EXPECT_EQ(popupType(), C_PopupMessageType::LOGIN);
        EXPECT_EQ(title(), HOME());
        EXPECT_THAT(requests("GET", "?own"), SizeIs(1));
        tap("cancelLogInButton");
        expectNobodySignedIn();

        server.clearRequests();
        launch();
        EXPECT_TRUE(
            std::ranges::all_of(server.requests(), [](const auto& sent) { return sent.authorization.empty(); }));
    }
}

TEST_F(SignIn, AResetMailNeedsTheSameAddressTwiceAndAnAnswer)
{
    openForm();
    tap("forgotPasswordButton");
    // The addresses differ only in the case of the first letter, and that already counts as a
    // mismatch.
    fill("emailField", "a+b@example.com\nA+b@example.com");
    tap("okButton");
    readMessage(EMAILS_MUST_MATCH());
    EXPECT_THAT(server.requests(), IsEmpty());

    fill("repeatEmailField", "a+b@example.com");
    answer("reset-password", 503);
    tap("okButton");
    readMessage(AN_ERROR_OCCURED());
    tap("okButton");
    waitForPopup(PLEASE_CHECK_YOUR_EMAIL());
    EXPECT_TRUE(shows<LogInView>());
    // Index 1 is the second request, after the one answered with 503. The plus sign must be
    // escaped on the way, since a bare one in a form body reads as a space.
    EXPECT_EQ(requests("POST", "reset-password").at(1).form, (Variables{{"email", "a+b@example.com"}}));

    waitForNoPopup();
    back();
    EXPECT_EQ(title(), FORGOT_YOUR_PASSWORD());
}

} // namespace
