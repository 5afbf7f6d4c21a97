/*
 * Walks the application through what its users come for, from starting it to deleting a listing,
 * and hands each walk to `sweep` with the mishap that the test is run for. A test body mainly
 * builds lambdas: nothing is tapped until the sweep runs them, and it runs them again for every
 * request, so they look up their controls at that moment. Steps follow one another in one
 * application, and a step without `prepare` carries on from the screen where the last one ended.
 * Database changes and flags have to be in place before `asVisitor` or `asUser`, since the whole
 * sweep happens inside that call.
 */
#include "customComponents/MapPropertyItem.h"
#include "customComponents/PhotoPage.h"
#include "customComponents/ResultItem.h"
#include "customComponents/TogglePanel.h"
#include "platform/controls/Button.h"
#include "platform/controls/WebView.h"
#include "sound/FaultSweep.h"
#include "support/ListingSteps.h"
#include "support/MapPage.h"
#include "views/EditPropertyView.h"
#include "views/HomeView.h"
#include "views/ListScreens.h"
#include "views/MapResultsView.h"
#include "views/ProfileView.h"

using namespace ListingSteps;
using namespace TextConstants;
using End = ResultsList::End;
using Mishap = FaultSweep::Mishap;

namespace {

// The order matters: `mishapName` names a test by its position here, so a mishap added or moved
// must be added or moved there too.
constexpr std::array MISHAPS{Mishap::Dropped, Mishap::ServerError, Mishap::Html, Mishap::WrongShape, Mishap::Late};
constexpr auto PROVINCE = "Киевская область";
constexpr auto NEW_EMAIL = "new@domivo.example";

class Journeys : public FaultSweep, public testing::WithParamInterface<Mishap> {
protected:
    // The braces fill a `Journey`, so the flag comes first: false stays signed out, true signs in.
    void asVisitor(std::vector<Step> steps) { sweep({false, std::move(steps)}, GetParam()); }
    void asUser(std::vector<Step> steps) { sweep({true, std::move(steps)}, GetParam()); }

    UserModel& user() const { return get<UserModel>(); }

    // Looks at the screen each time it is asked, so it can be polled while an answer is still on
    // its way.
    template <class ViewClass>
    Condition showing()
    {
        return [this] { return shows<ViewClass>(); };
    }

    // Keeps the pointers and not the characters, so both names must outlive the sweep, as string
    // literals do. The confirmation belongs to the same action: after a failure the user taps both
    // again.
    Action tapping(const char* name, const char* confirmation = nullptr)
    {
        return [=, this] {
            tap(name);
            if (confirmation)
                tap(confirmation);
        };
    }

    // The entry's text is looked up when the action runs, not when the journey is put together.
    Action opening(TextKey entry)
    {
        return [=, this] { openFromMenu(entry()); };
    }

    // Choosing a province is a step of its own because the cities depend on it: `citySelector`
    // becoming enabled is the sign that the choice went through.
    Step chooseProvince(Action prepare, const char* row)
    {
        return {.prepare = std::move(prepare),
                .send = [=, this] { pick(row, PROVINCE); },
                .isDone = [this] { return find("citySelector").isEnabled(); }};
    }

    // Searches without touching a filter and waits for the results. Called from a `prepare`, it
    // leaves the list standing before the step's own requests are set off.
    void listAll()
    {
        openFromMenu(FOR_SALE());
        tap("searchButton");
        waitFor<ResultsView>();
    }

    // With someone signed in, the menu entry leads to a screen with `signOutButton` in place of
    // the form, so it signs out and opens the entry again. That matters on a second try, when the
    // first may have signed the user in after all.
    void openLogInForm()
    {
        openFromMenu(PROFILE());
        if (user().isLoggedIn()) {
            tap("signOutButton");
            openFromMenu(PROFILE());
        }
    }

    void fillLogInForm(const char* email)
    {
        openLogInForm();
        fill("emailField", email);
        fill("passwordField", portal::DEMO_PASSWORD);
    }
};

// Takes the place in the list and not the mishap itself: index 2 gives "Html". `at` throws if the
// names here are fewer than the mishaps.
std::string mishapName(const testing::TestParamInfo<Mishap>& test)
{
    return std::array{"Dropped", "ServerError", "Html", "WrongShape", "Late"}.at(test.index);
}

INSTANTIATE_TEST_SUITE_P(Faults, Journeys, testing::ValuesIn(MISHAPS), mishapName);

// The requests come from the start itself, so `send` is empty, and the flag must be set first to
// make that start part of the step.
TEST_P(Journeys, Start)
{
    startIsAStep = true;
    asUser({{.send = [] {}, .isDone = [this] { return has("mainMenuBtn"); }}});
}

TEST_P(Journeys, Search)
{
    asVisitor({chooseProvince(opening(FOR_SALE), "regionSelector"),
               {.prepare = [this] { fill("searchBarInput", "а"); },
                .send = tapping("searchButton"),
                .isDone = showing<ResultItem>()},
               {.prepare = tapping("filtersButton"), .send = tapping("applyButton"), .isDone = showing<ResultItem>()}});
}

TEST_P(Journeys, Paging)
{
    // The rows alone are not enough to go by: the step is done only when the loading sprite has
    // gone as well.
    const auto turn = [this](End end, int first, int last) {
        return Step{.send = [=, this] { pushTo(end); },
                    .isDone = [=, this] { return listed() == run(first, last) && !has("loadingSprite"); }};
    };
    // The list holds at most twenty rows here. The second push to the bottom turns 1–20 into
    // 11–30, dropping the first ten, and the push to the top brings those back and drops 21–30.
    // Only the first turn has to open the list; the others go on from where it stands.
    Step first = turn(End::Bottom, 1, 20);
    first.prepare = [this] { listAll(); };
    asVisitor({first, turn(End::Bottom, 11, 30), turn(End::Top, 1, 20)});
}

/// The web engine asks for tiles in its own time, so they belong to no step: all of them fail throughout.
class MapJourneys : public Journeys {
protected:
    MapJourneys()
    {
        // Injected into the tile server alone, so it does not touch the requests that go to
        // `server`.
        portal::Fault noTiles = faultFor(GetParam(), true);
        noTiles.times = GetParam() == Mishap::Late ? 0 : -1;
        tiles.inject(noTiles);
        // `tiles` is a member and so already exists when the constructor body asks for its
        // address.
        settings.mapTiles = QString::fromStdString(tiles.address()) + "/tiles/{z}/{x}/{y}.png";
        // Listing 1 keeps its deal type while all others become rentals, which sets it apart in a
        // search by type.
        server.execute("UPDATE listings SET deal_type = 'rent' WHERE id > 1");
    }

    portal::Server tiles{{.listings = 0, .passwordRounds = 1}};
};

// Deriving from `Journeys` does not bring its instantiation along: a parameterised suite needs one
// under its own name for its tests to run.
INSTANTIATE_TEST_SUITE_P(Faults, MapJourneys, testing::ValuesIn(MISHAPS), mishapName);

TEST_P(MapJourneys, Search)
{
    // The screen has no way to ask for its first markers again but to be opened again.
    const auto openAgain = [this] {
        openFromMenu(FOR_SALE());
        tap("currentLocationBtn");
    };
    asVisitor({{.prepare = opening(FOR_SALE),
                .send = tapping("currentLocationBtn"),
                .isDone = showing<WebView>(),
                .recover = openAgain},
               {.send = tapping("searchButton"), .isDone = showing<MapResultsView>()}});
}

TEST_P(MapJourneys, Results)
{
    // Asks the map page for its markers at each tap, so a second try uses the positions of that
    // moment. `at(0)` needs at least one marker on the map.
    const auto tapMarker = [this] { tapAt(MapPage(*this).markers().at(0)); };
    asVisitor({{.prepare = [this] { listAll(); }, .send = tapping("mapButton"), .isDone = showing<MapResultsView>()},
               {.send = tapMarker, .isDone = showing<MapPropertyItem>()},
               {.send = tapping("listViewButton"), .isDone = showing<ListResultsView>()}});
}

TEST_P(Journeys, SignIn)
{
    const auto fillForm = [this] { fillLogInForm(portal::DEMO_EMAIL); };
    // A sign-in that cannot learn who the user is gives up and leads home.
    const auto tryAgain = [=, this] {
        // From the home screen the form has to be opened and filled again; otherwise it is still
        // there with its text, and the button is enough.
        if (shows<HomeView>())
            fillForm();
        tap("logInButton");
    };
    asVisitor(
        {{.prepare = fillForm, .send = tapping("logInButton"), .isDone = showing<ProfileView>(), .recover = tryAgain}});
}

TEST_P(Journeys, Registration)
{
    // All six values are typed into the first field as one text, and the line breaks carry the
    // typing on to the next field, so they must stand in the order of the fields. The password
    // comes twice, the second time to repeat it.
    const auto fillForm = [this] {
        openLogInForm();
        tapText(REGISTER());
        fill("firstNameField",
             QStringList{"Олег", "Бойко", NEW_EMAIL, "0501234567", portal::DEMO_PASSWORD, portal::DEMO_PASSWORD}.join(
                 '\n'));
    };
    const auto tryAgain = [this] {
        // A lost answer does not tell whether the account was made, so the database is asked. A
        // fourth user means that it was: the user then signs in with the new address, since
        // registering it again would be a second account for the same person.
        const bool hasAccount = server.queryNumber("SELECT count(*) FROM users") > 3;
        if (hasAccount)
            fillLogInForm(NEW_EMAIL);
        tap(hasAccount ? "logInButton" : "registerButton");
    };
    asVisitor({{.prepare = fillForm,
                .send = tapping("registerButton"),
                .isDone = showing<ProfileView>(),
                .recover = tryAgain}});
}

TEST_P(Journeys, SavingListings)
{
    // The swipe belongs to what is sent, so a second try uncovers the panel again before tapping
    // it.
    const auto swipeAndTap = [this](const char* panel) {
        return [=, this] {
            swipe(item(0));
            tap(panel);
        };
    };
    // Counts in the user model and not on the screen. The inner lambda copies `count`, because it
    // runs long after the outer one has returned. Saving gives 13 and deleting gives 12 again, so
    // a change made twice would miss its number.
    const auto holdsSaved = [this](int count) {
        return [=, this] { return user().savedProperties()["saved_properties_ids"].size() == count; };
    };
    server.execute("UPDATE listings SET updated = '2021-01-01' WHERE id = 60");
    asUser({{.prepare = [this] { listAll(); },
             .send = swipeAndTap("saveIndicatorSprite"),
             .isDone = holdsSaved(13),
             .success = PROPERTY_SAVED},
            {.prepare = opening(PROFILE),
             .send = tapping("propertiesArrowButton"),
             .isDone = showing<SavedPropertiesView>()},
            {.send = swipeAndTap("deleteIndicatorSprite"), .isDone = holdsSaved(12), .success = PROPERTY_DELETED}});
}

TEST_P(Journeys, SavingSearches)
{
    const auto holdsSearches = [this](int count) {
        return [=, this] { return user().savedSearches().size() == count; };
    };
    const auto chooseFilters = [this] {
        openFromMenu(FILTERS());
        pick("regionSelector", PROVINCE);
    };
    // The filter screen may still be open after saving, and is left by its cancel button before
    // the menu is used.
    const auto openProfile = [this] {
        if (has("saveSearchBtn"))
            tap("cancelBtn");
        openFromMenu(PROFILE());
    };
    // Leaves one saved search at most, so that saving makes two and deleting makes one.
    server.execute("DELETE FROM saved_searches WHERE id > 1");
    asUser({{.prepare = chooseFilters,
             .send = tapping("saveSearchBtn"),
             .isDone = holdsSearches(2),
             .success = SEARCH_SAVED},
            {.prepare = openProfile, .send = tapping("searchesArrowButton"), .isDone = showing<TogglePanel>()},
            {.prepare = [this] { tap(*waitFor<TogglePanel>().header); },
             .send = tapping("deleteButton", "agreeDeleteSavedSearchButton"),
             .isDone = holdsSearches(1),
             .success = SEARCH_IS_DELETED}});
}

TEST_P(Journeys, Create)
{
    const auto fillForm = [this] {
        fillAddForm(*this, "Киев");
        for (const char* caption : {"Фасад", "Кухня-столовая"})
            addPhoto(*this, "takeAPhotoButton", caption);
    };
    // Must be set before `asUser`, which runs the whole sweep.
    photosEndWithTheForm = true;
    asUser({chooseProvince([this] { openAddForm(*this); }, "region"),
            {.prepare = fillForm,
             .send = tapping("completeButton"),
             .isDone = showing<ProfileView>(),
             .success = PROPERTY_ADDED}});
}

TEST_P(Journeys, Edit)
{
    // Takes the last photo, and its step is done when one page is left.
    const auto deletePhoto = [this] {
        tap(*all<PhotoPage>().back()->deleteButton);
        tap("agreeDeletePhotoButton");
    };
    const auto change = [this] {
        fill("price", "5");
        for (const char* caption : {"Фасад", "Кухня-столовая"})
            addPhoto(*this, "takeAPhotoButton", caption);
    };
    // The last step taps `applyButton` twice: once on the form, and once more to confirm under the
    // same name.
    asUser(
        {{.prepare = opening(PROFILE), .send = tapping("addOwnArrowButton"), .isDone = showing<ResultItem>()},
         {.send = [this] { tap(item(0)); }, .isDone = showing<EditPropertyView>()},
         {.send = deletePhoto, .isDone = [this] { return all<PhotoPage>().size() == 1; }, .success = PHOTO_WAS_DELETED},
         {.prepare = change,
          .send = tapping("applyButton", "applyButton"),
          .isDone = showing<ProfileView>(),
          .success = PROPERTY_SAVED}});
}

// The model has to give up listing 1 first. Then the list of own listings is opened anew and must
// start at 2: `run(2, 11)` is ten rows without the deleted one.
TEST_P(Journeys, Delete)
{
    asUser({{.prepare = [this] { openEditForm(*this); },
             .send = tapping("deleteButton", "agreeButton"),
             .isDone = [this] { return !user().isOwned(1); }},
            {.prepare = opening(PROFILE), .send = tapping("addOwnArrowButton"), .isDone = [this] {
                 return shows<ResultItem>() && listed() == run(2, 11);
             }}});
}

} // namespace
