/*
 * Drives the whole application against a test portal and a simulated clock, and checks start-up,
 * network loss, stored data, stays in the foreground and error handling from the outside. The
 * tests act through taps, keys and injected server faults, then read popups, models, recorded
 * requests or the analytics log. Because a test moves the clock itself, limits can be checked to
 * the millisecond. A fault has to be injected before the step that should meet it, and a held
 * request stays unanswered until the server releases it.
 */
#include "support/AppTest.h"
#include "support/Patience.h"

#include "controllers/AccelerometerController.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/FiltersModel.h"
#include "models/GameModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "platform/device/Analytics.h"
#include "views/HomeView.h"
#include "views/ListScreens.h"
#include "views/LoadingView.h"
#include "views/TutorialView.h"

using namespace TextConstants;
using testing::Contains;
using testing::ElementsAre;
using Kind = portal::Fault::Kind;

class Lifecycle : public AppTest {
protected:
    /// The values logged for one analytics event.
    QStringList logged(const QString& event)
    {
        // Each line of the log is parsed as one record, and values come back in the order they
        // were written. A file that cannot be opened counts as being at its end, so the result is
        // then an empty list.
        QFile log(get<Analytics>().filePath());
        QStringList values;
        for (log.open(QFile::ReadOnly); !log.atEnd();) {
            if (const Record line = Record::parse(log.readLine()); line["event"].text() == event)
                values << line["value"].text();
        }
        return values;
    }

    /// Starts a keyword search that the portal holds, and then loses the network.
    void searchAndLoseTheNetwork()
    {
        launch();
        openFromMenu(TextConstants::FOR_SALE());
        fill("searchBarInput", "дом");
        server.inject({.kind = Kind::Hold, .method = "GET", .targetContains = "/properties/"});
        tap("searchButton");
        // The request must have reached the portal before the network goes, or there would be no
        // work under way when the connection popup appears.
        waitUntil([this] { return server.heldRequests() == 1; });
        ASSERT_EQ(popupType(), C_PopupMessageType::LOADING);
        // Kept now because the connection popup takes the place of this text, and a later test
        // compares the restored popup with it.
        progress = popupText();
        // Only HEAD requests are dropped, again and again until the faults are cleared, so the
        // held GET of the search survives and can still be answered.
        server.inject({.kind = Kind::Drop, .method = "HEAD", .times = -1});
        waitForPopup(NETWORK_ISSUE());
    }

    /// The text of the search's progress popup.
    QString progress;
};

TEST_F(Lifecycle, GpuProfilesAreTriedRichestFirstAndStartUpEndsWithoutOne)
{
    // Each entry joins the profile with the clock time of the attempt, so one list proves both the
    // order and the spacing.
    QStringList probed;
    const auto refuse = [&](const QString& profile) {
        probed << QString("%1@%2").arg(profile).arg(clock().now().count());
        return false;
    };
    create(settings, {.grantsGpuProfile = refuse});
    ListenerSet owner;
    QString error;
    app().startFailed.listen(owner, [&](const QString& reason) { error = reason; });
    // The pauses add up to 0, 100 and 200 ms, one attempt at each. The error names the profile
    // refused last.
    for (const Duration pause : {0ms, 100ms, 100ms})
        clock().advance(pause);

    EXPECT_THAT(probed, ElementsAre("baselineExtended@0", "baseline@100", "baselineConstrained@200"));
    EXPECT_EQ(error, "Failed to create a Context3D profile: baselineConstrained");
}

TEST_F(Lifecycle, OnlyTheFirstLaunchShowsTheTutorial)
{
    // A count that is not a number has to be taken as no launch at all, so the tutorial still
    // appears.
    store("AppStartCount", "damaged");
    start();
    waitFor<TutorialView>();
    // The tutorial leaves no entry of its own on the stack; the home screen is already there
    // beneath it.
    EXPECT_THAT(get<GameModel>().viewsStack, ElementsAre(Screen::HomeView));
    EXPECT_EQ(get<FiltersModel>().mainRegions.size(), 24U);
    EXPECT_TRUE(requests("GET", "own").empty());
    EXPECT_EQ(requests("GET", "regions").at(0).target,
              "/mobile_api/regions/?page_size=100&ordering=name&parent=1&kind=province&format=json");
    launch();
}

TEST_F(Lifecycle, TheProvincesOfEveryPageArriveInOrderAndEachOnce)
{
    // The query adds rows 1 to 100. Padding the number to three digits makes the order of the
    // names as text equal to their numeric order, which the sorted comparison below relies on.
    server.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                   "INSERT INTO regions (name, kind, parent_id) SELECT printf('Край %03d', i), 'province', 1 FROM n");
    launch();
    QStringList names;
    for (const Record& province : get<FiltersModel>().mainRegions)
        names << province["name"].text();
    // Sorting and removing duplicates changes nothing only if the names were already in order and
    // unique, so a single comparison proves both.
    QStringList ordered = names;
    ordered.sort();
    ordered.removeDuplicates();

    // The 24 provinces already there and the 100 new ones make 124, which at 100 to a page takes
    // two requests.
    EXPECT_EQ(requests("GET", "regions").size(), 2U);
    EXPECT_EQ(names.size(), 124);
    EXPECT_EQ(names, ordered);
}

TEST_F(Lifecycle, WithoutANetworkTheLoadingScreenWaitsAndThenGoesOn)
{
    server.stop();
    start();
    waitForPopup(NETWORK_ISSUE());
    advance(10s);
    EXPECT_TRUE(shows<LoadingView>());

    // A status of 200 with a web page as its body is what the login gateway of a public network
    // sends. The start must not take it for data, but keep trying until real answers come.
    server.inject({.kind = Kind::Answer, .times = 7, .status = 200, .body = "<html>Please log in</html>"});
    server.start();
    waitFor<HomeView>();
    EXPECT_EQ(popupType(), "");

    // The same loss on an open screen: the popup has to come without any tap and go by itself once
    // the portal answers.
    server.stop();
    waitForPopup(NETWORK_ISSUE());
    server.start();
    waitForNoPopup();
}

TEST_F(Lifecycle, TheWindowComesWithTheFirstScreenOrWithTheLoadingPictureWhenThatTakesLonger)
{
    const auto createApp = [this] {
        Devices devices;
        devices.secrets = keyring.front();
        create(settings, std::move(devices));
    };
    // Once the application has asked for its first screen, the clock stands still, so that only that screen can
    // bring the window.
    createApp();
    waitUntil([this] { return hasStage(); });
    // Steps of 0 ms let pending work run without moving the simulated clock. The deadline
    // therefore counts real time, or a window that never came would keep the loop going for good.
    for (const QDeadlineTimer deadline(PATIENCE); !(hasStage() && stage().isVisible());) {
        ASSERT_FALSE(deadline.hasExpired());
        step(0ms);
    }
    EXPECT_TRUE(shows<HomeView>());

    server.stop();
    createApp();
    waitUntil([this] { return hasStage(); });
    // With the portal stopped no first screen can arrive, so the window waits for its limit: still
    // hidden at 99 ms, visible with the loading picture at 100 ms.
    advance(99ms);
    EXPECT_FALSE(stage().isVisible());
    advance(1ms);
    EXPECT_TRUE(stage().isVisible());
    EXPECT_TRUE(shows<LoadingView>());
}

TEST_F(Lifecycle, TheNetworkBackBringsBackTheProgressOfWorkStillUnderWayAndKeepsTheScreenClosed)
{
    searchAndLoseTheNetwork();
    // This lets the probes through again but does not answer the held search, so its progress
    // popup has to return.
    server.clearFaults();
    waitUntil([&] { return popupType() == C_PopupMessageType::LOADING; });
    EXPECT_EQ(popupText(), progress);
    // A second search would go out beside the first, were the screen open to touches.
    tapAt(centreOf(find("searchButton")));
    // Gives a second search time to reach the portal, so that the count of one below means
    // something.
    step(500ms);
    EXPECT_EQ(popupType(), C_PopupMessageType::LOADING);
    EXPECT_EQ(requests("GET", "/properties/").size(), 1U);

    server.release();
    waitFor<ResultsView>();
    waitForNoPopup();
    EXPECT_EQ(requests("GET", "/properties/").size(), 1U);
}

TEST_F(Lifecycle, WorkThatEndsWhileTheNetworkIsAwayLeavesTheConnectionPopup)
{
    searchAndLoseTheNetwork();
    // The search is answered while the HEAD requests are still being dropped. Its results open,
    // but the end of the work must not take the connection popup down with its own.
    server.release();
    waitFor<ResultsView>();
    settle();
    EXPECT_EQ(popupText(), NETWORK_ISSUE());
    server.clearFaults();
    waitForNoPopup();
}

TEST_F(Lifecycle, AStartRefreshesTheOwnListingIdsUnlessTheWalkFails)
{
    launchSignedIn();
    EXPECT_EQ(stored("savedUser")["ownedProperties"].size(), 23);

    // The portal no longer has listing 1, while the ids saved by the first launch still include
    // it.
    server.execute("DELETE FROM listings WHERE id = 1");
    // The first request for own listings passes and the next one is spoilt, so the walk breaks off
    // half-way. Were the partial list stored, listing 1 would already be gone after this launch.
    server.inject({.kind = Kind::Answer, .targetContains = "own", .skip = 1});
    launch();
    EXPECT_TRUE(get<UserModel>().isOwned(1));
    launch();
    EXPECT_FALSE(get<UserModel>().isOwned(1));
}

TEST_F(Lifecycle, AStoreCutShortGivesDefaultsForWhatItLacks)
{
    store("savedUser", R"({"isLoggedIn":true,"savedSearches":5,"userInformation":{"token":"t","username":"u"}})");
    // The portal would refuse the made-up token, and that would end the sign-in.
    server.inject({.targetContains = "own"});
    launch();
    auto& user = get<UserModel>();
    // The stored record has a number where the saved searches should be and no owned listings at
    // all; both have to come out as lists. The user type is absent too and reads as -1.
    EXPECT_TRUE(user.isLoggedIn() && user.savedSearches().isList() && user.ownedProperties().isList());
    EXPECT_EQ(user.usertype(), -1);

    // Text that is not JSON has to throw before anything is replaced, so the token from the store
    // is still there afterwards.
    EXPECT_THROW(user.generateJSONFormattedResponse("<html>"), JsonError);
    EXPECT_EQ(user.token(), "t");
}

TEST_F(Lifecycle, TheFrameLoopStopsOnlyAfterAMinuteWithoutInput)
{
    launch();
    const auto& frames = get<FrameLoop>();
    const auto turnWheel = [this] {
        QWheelEvent wheel({240, 400}, {240, 400}, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&stage(), &wheel);
    };
    // Each kind of input has to restart the idle count by itself, and also wake a loop that the
    // round before has stopped.
    const std::vector<Action> inputs{[this] {
                                         tapAt({240, 40});
                                     },
                                     [this] { key(Qt::Key_A); }, [this] { back(); }, turnWheel};
    for (const Action& input : inputs) {
        input();
        EXPECT_TRUE(frames.isRunning());
        // The second input comes at 50 s. At 109 s only 59 s have passed since it, so the loop
        // still runs; at 111 s it is 61 s and the loop has stopped. Counting from the first input
        // would have stopped it at 60 s.
        advance(50s);
        input();
        advance(59s);
        EXPECT_TRUE(frames.isRunning());
        advance(2s);
        EXPECT_FALSE(frames.isRunning());
    }
}

TEST_F(Lifecycle, EachStayInTheForegroundIsReported)
{
    launch();
    stage().hide();
    for (const Duration stay : {29'400ms, 89'999ms, 90'000ms, 400ms}) {
        EXPECT_FALSE(get<FrameLoop>().isRunning());
        stage().show();
        EXPECT_TRUE(get<FrameLoop>().isRunning());
        clock().advance(stay);
        stage().hide();
    }
    // The first entry belongs to the stay that began with the launch, so it is skipped. Seconds
    // are rounded: 29.4 gives 29 and 89.999 gives 90.
    EXPECT_THAT(logged("TimeSpent(Seconds)").mid(1), ElementsAre("29", "90", "90", "0"));
    // Minutes are rounded from the exact time, not from the rounded seconds: 89.999 s is just
    // under one and a half and gives 1, while 90 s gives 2. A shorter stay still counts as 1, even
    // one of 0.4 s.
    EXPECT_THAT(logged("TimeSpent(Minutes)").mid(1), ElementsAre("1", "1", "2", "1"));
}

TEST_F(Lifecycle, EachScreenReportsOnePageView)
{
    launchSignedIn(portal::DEMO_EMAIL, {.createWebView = [](const QString&) { return nullptr; }});
    get<ResultsModel>().currentResultObject = Record::object({{"id", 1}});
    // Starts from what the launch has already logged, so the final comparison covers the whole log
    // and shows a page reported twice as well as one left out.
    QStringList expected = logged("PageChange");
    EXPECT_THAT(expected, Contains("HomePage"));
    for (const auto& [screen, page] : {std::pair(Screen::TutorialView, "AboutPage"),
                                       {Screen::SettingsView, "SettingsPage"},
                                       {Screen::AboutView, "AboutPage"},
                                       {Screen::SearchView, "SearchPage"},
                                       {Screen::FiltersView, "FiltersPage"},
                                       {Screen::MapSearchView, "MapSearchPage"},
                                       {Screen::MapResultsView, "MapResultsPage"},
                                       {Screen::ResultsView, "ResultsPage"},
                                       {Screen::ListResultsView, "ListResultsPage"},
                                       {Screen::LogInView, "LoginPage"},
                                       {Screen::RegisterView, "RegisterPage"},
                                       {Screen::ForgotPasswordView, "ForgotPasswordPage"},
                                       {Screen::ProfileView, "ProfilePage"},
                                       {Screen::SavedSearchesView, "SavedSearchesPage"},
                                       {Screen::SavedPropertiesView, "SavedPropertiesPage"},
                                       {Screen::OwnPropertiesView, "OwnPropertiesPage"},
                                       {Screen::AddPropertyView, "AddPropertyPage"},
                                       {Screen::EditPropertyView, "EditPropertyPage"}}) {
        get<Navigator>().open(screen);
        expected << page;
    }
    get<Popups>().hide();
    get<EventDispatcher>().dispatch(PopUpEvent::SHOW_DETAILS_COMPONENT);
    tap("photosContainer");
    find("gallery");
    tap("mapBtn");
    expected << "PropertyDetailsPage"
             << "GalleryPage"
             << "MapPropertyDetailsPage";
    EXPECT_EQ(logged("PageChange").join(' '), expected.join(' '));
}

TEST_F(Lifecycle, AnUncaughtErrorIsLoggedAndAsksForARestart)
{
    // Has to be set before the errors are thrown, as this test causes them on purpose.
    allowsUncaughtErrors = true;
    launch();
    ListenerSet owner;
    owner.onTap(&find("mainMenuBtn"), [] { throw std::runtime_error("boom"); });
    tap("mainMenuBtn");
    // Neither the Back key nor the passing of time may close this popup.
    back();
    advance(5s);

    EXPECT_EQ(popupText(), SOMETHING_WENT_WRONG());
    EXPECT_TRUE(get<GameModel>().viewsStack.empty());

    // A second error while the popup is up is reported and handled in the same way.
    get<GameModel>().viewsStack.push_back(Screen::HomeView);
    // This error comes from a timer instead of a tap, so it takes another way out of the
    // application's code.
    clock().after(owner, 1s, [] { throw std::runtime_error("again"); });
    advance(1s);
    EXPECT_EQ(popupText(), SOMETHING_WENT_WRONG());
    // The stack was already empty after the first error. The entry pushed above is what makes this
    // check prove that the second error was handled too.
    EXPECT_TRUE(get<GameModel>().viewsStack.empty());
    EXPECT_THAT(logged("Error"), ElementsAre("Uncaught Error: boom", "Uncaught Error: again"));
}

TEST_F(Lifecycle, TheRatePromptWaitsForFiveLaunchesAndADayAndRemembersItsAnswer)
{
    settings.storeId = "app.domivo.Domivo";
    launch();
    // Hiding and showing the stage counts as a launch. The days are added to the calendar date
    // alone, so no timers run.
    const auto isAskedAfter = [this](int launches, int days) {
        clock().epoch = clock().epoch.addDays(days);
        for (int i = 0; i < launches; ++i) {
            stage().hide();
            stage().show();
        }
        return texts().contains(RATE_THIS_APP());
    };
    // Enough launches, but no day has passed. One day and one launch later the prompt appears.
    EXPECT_FALSE(isAskedAfter(5, 0));
    EXPECT_TRUE(isAskedAfter(1, 1));
    screenshot("rate-prompt");
    back();
    // Dismissing the prompt starts both counts afresh: four launches and a day are too few, and
    // the fifth launch brings it back.
    EXPECT_FALSE(isAskedAfter(4, 1));
    EXPECT_TRUE(isAskedAfter(1, 0));
    tapText(RATE_NOW());
    EXPECT_THAT(links().opened, ElementsAre("appstream:app.domivo.Domivo"));

    launch();
    // Once the user has chosen to rate, the answer outlasts a restart, and no number of launches
    // or days brings the prompt back.
    EXPECT_FALSE(isAskedAfter(6, 9));
}

TEST_F(Lifecycle, TheOrientationFollowsGravity)
{
    launch();
    EXPECT_EQ(get<AccelerometerController>().getDegree(), 90);
    // In these readings the axis with the larger magnitude decides and its sign picks the side:
    // (0.5, -0.8) follows y and gives 180. The angles -90 and 270 are the same on a circle but are
    // kept apart as numbers. The 90 comes last, after 180, so it cannot be just the starting
    // value.
    for (const auto& [x, y, degree] : {std::tuple(0.9, 0.1, -90), {-0.9, 0.1, 270}, {0.5, -0.8, 180}, {0.5, 0.8, 90}}) {
        get<Accelerometer>().updated.fire(x, y);
        EXPECT_EQ(get<AccelerometerController>().getDegree(), degree);
    }
}
