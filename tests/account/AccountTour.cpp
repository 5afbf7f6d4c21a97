/*
 * Walks through the account screens in one run and takes a screenshot of each stage, from the
 * log-in form to an opened saved search. The steps form a chain: each starts on the screen that
 * the one before it left. Buttons that matter are also checked to end above the window's lower
 * edge.
 */
#include "support/AppTest.h"

#include "customComponents/PanelList.h"
#include "views/HomeView.h"
#include "views/ProfileView.h"

using namespace TextConstants;

TEST_P(Tour, AccountScreens)
{
    // Gives the second search a date, an order and keywords, so that its opened panel has these
    // lines too.
    server.execute(R"(UPDATE saved_searches SET query = json_set(query, '$.min_update', '2024-05-01',
                      '$.ordering', '-price_uah', '$.search', 'у метро, с видом на парк') WHERE id = 2)");
    launch();
    useLanguage();
    const auto expectInView = [this](const QString& name) {
        EXPECT_LE(find(name).mapToScene({0, find(name).height()}).y(), settings.windowSize.height());
    };

    tap("profileBtn");
    screenshot("log-in");
    expectInView("forgotPasswordButton");
    tap("forgotPasswordButton");
    screenshot("forgot-password");
    tap("cancelButton");
    tapText(REGISTER());
    screenshot("register");
    expectInView("registerButton");
    tapText(LOG_IN());

    fill("emailField", portal::DEMO_EMAIL);
    fill("passwordField", portal::DEMO_PASSWORD);
    tap("showPasswordCheckBox");
    screenshot("log-in-filled");
    tap("logInButton");
    waitFor<ProfileView>();
    screenshot("profile");

    tap("searchesArrowButton");
    waitForNoPopup();
    tap(*find<PanelList>("savedSearches").panelAt(1)->header);
    screenshot("saved-searches");
    expectInView("deleteButton");
    back();
    tap("signOutButton");
    waitFor<HomeView>();
}
