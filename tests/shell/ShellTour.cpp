/*
 * Walks through the app's screens and popups, takes a picture at each stop, and checks that going
 * back leads where it should. Both tests run once per Tour parameter, and useLanguage() comes
 * before the pictures that depend on it. The order of the steps matters, since each starts from
 * the screen the one before has left.
 */
#include "support/AppTest.h"

#include "flows/Popups.h"
#include "platform/controls/PageIndicator.h"
#include "views/AboutView.h"
#include "views/HomeView.h"
#include "views/LoadingView.h"
#include "views/SettingsView.h"
#include "views/TutorialView.h"

using namespace TextConstants;

TEST_P(Tour, FirstLaunchToSettingsAndBack)
{
    // Without the notFirstTime mark in this record the app takes the start for its first and shows
    // the tutorial.
    store("AppStartCount", "{}");
    // Holding the regions keeps the loading screen in place until its picture is taken.
    server.inject({.kind = portal::Fault::Kind::Hold, .targetContains = "regions"});
    start();
    waitUntil([this] { return server.heldRequests() == 1; });
    EXPECT_TRUE(shows<LoadingView>());
    snapshot("loading");
    server.release();

    waitFor<TutorialView>();
    const QSizeF screen = settings.windowSize;
    for (int page = 0; page < 5; ++page) {
        screenshot(QString("tutorial-%1").arg(page + 1));
        EXPECT_EQ(find<PageIndicator>("pageIndicator").selectedIndex(), page);
        // A stroke to the left, from 256 to 128 on a screen 320 wide, brings the next page.
        drag({0.8 * screen.width(), screen.height() / 2}, {0.4 * screen.width(), screen.height() / 2});
    }
    tap("closeButton");
    waitFor<HomeView>();
    useLanguage();
    screenshot("home");
    EXPECT_THAT(texts(), testing::Contains(GetParam().english ? "DAILY RENT" : "ПОСУТОЧНАЯ АРЕНДА"));

    openFromMenu(SETTINGS());
    screenshot("settings");
    tap("languagesSelector");
    tapRow("singleColumnList", "English");
    screenshot("picker");
    back();
    EXPECT_FALSE(has("drumOkButton"));
    EXPECT_TRUE(shows<SettingsView>());

    openFromMenu(ABOUT());
    screenshot("about");
    tap("mainMenuBtn");
    screenshot("menu");
    back();
    EXPECT_EQ(title(), SETTINGS());
    back();
    EXPECT_TRUE(shows<HomeView>());
}

TEST_P(Tour, Popups)
{
    namespace Type = C_PopupMessageType;
    launch();
    useLanguage();
    // LOGIN has to stay last, because its fields are filled in after the loop.
    for (const auto& [type, text] : {std::pair(Type::LOADING, LOADING()),
                                     {Type::INFO, REGION_ERROR()},
                                     {Type::CONNECTION, NETWORK_ISSUE()},
                                     {Type::CONFIRMATION_DELETE_PHOTO, ARE_YOU_SURE_TO_DELETE_PHOTO()},
                                     {Type::LOGIN, MUST_BE_LOGGED_IN()}}) {
        get<Popups>().show({text, type});
        screenshot("popup-" + QString(type).toLower());
    }

    fill("emailField", "анна@example.com\nsecret");
    screenshot("popup-login-filled");
    tap("cancelLogInButton");
    EXPECT_EQ(popupType(), "");
}
