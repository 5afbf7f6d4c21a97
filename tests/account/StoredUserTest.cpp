/*
 * Puts misshapen, damaged and very large stores on disk, starts the application on them, and
 * checks that wrong members read as absent and that the screens still work. The tests of the
 * stored user change parts of one well-formed store, launch with it through the fixture, and then
 * use the application as a person would. A store is put in place while the application is down,
 * because the start has to meet it. The tests with very long lists look at the main thread's work
 * and at how many entries come back.
 */
#include "account/AccountTest.h"

#include "customComponents/CustomTextInputField.h"
#include "models/SearchModel.h"
#include "platform/storage/SlicedJson.h"
#include "support/HeldTimer.h"
#include "support/ProcessorTimer.h"
#include "support/Sanitizer.h"
#include "views/LogInView.h"
#include "views/ProfileView.h"
#include "views/TutorialView.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

using namespace TextConstants;
using Json = nlohmann::ordered_json;

namespace {

/// Every JSON type once; the number is no integer either.
const std::vector<Json> ALL_TYPES{nullptr, 7.5, "x", Json::array(), Json::object(), true};

/// A signed-in store in which every member that a screen or a request reads is present.
Json wellFormedStore()
{
    // Complete on purpose: when a test changes one member, that member alone can decide the
    // outcome.
    return Json::parse(R"({
        "isLoggedIn": true,
        "userInformation": {"username": "anna@domivo.example", "token": "t0k", "first_name": "Anna",
                            "last_name": "Ivanova", "phones": ["+380 44 000"], "id": 1},
        "savedSearches": [{"region": 3, "query": "{}", "created": "2020-01-01T10:00", "url": "http://x/1/"}],
        "savedProperties": {"count": 1, "next": null, "previous": null,
                            "results": [{"property": 4, "property_detail": "http://x/4/"}],
                            "saved_properties_ids": [4]},
        "ownedProperties": [5],
        "usertype": 2
    })");
}

/// Puts `wrong` in place of every value that has another type, at that depth below the top: a member of the store,
/// an item or member of one, or one inside that. The sign-in itself is left whole.
void spoil(Json& value, const Json& wrong, int depth, bool top = true)
{
    // For arrays the keys are the indices, so items are visited like members. With `wrong` = 7.5,
    // depth 1 replaces `savedSearches` itself, depth 2 its first item, and depth 3 that item's
    // `region`.
    for (auto& [key, member] : value.items()) {
        // At depth 1 `userInformation` stays, as replacing it would take the token along. At
        // greater depths it is entered, and only its `token` is passed over.
        if (key == "isLoggedIn" || key == "token" || (top && depth == 1 && key == "userInformation"))
            continue;
        // A plain value above the wanted depth has nothing inside and is left alone: at depth 2,
        // `usertype` stays 2.
        if (depth > 1 && member.is_structured())
            spoil(member, wrong, depth - 1, false);
        else if (depth == 1 && member.type() != wrong.type())
            member = wrong;
    }
}

bool isAbsentOr(const Record& value, bool (Record::*type)() const)
{
    // A null record stands for a missing member, so a wrong value passes only if the model hides
    // it completely.
    return value.isNull() || (value.*type)();
}

/// What each reader of the model expects of it.
void expectReadable(const UserModel& user)
{
    const Record person = user.userInformation();
    for (const char* key : {"username", "first_name", "last_name"})
        EXPECT_TRUE(isAbsentOr(person[key], &Record::isText)) << key;
    EXPECT_TRUE(isAbsentOr(person["phones"], &Record::isList));
    EXPECT_TRUE(std::ranges::all_of(person["phones"], &Record::isText));
    EXPECT_TRUE(isAbsentOr(person["id"], &Record::isInteger));

    // Unlike the members above, the list itself may not be null: a wrong type must come back as an
    // empty list. A failing ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(user.savedSearches().isList());
    for (const Record& search : user.savedSearches()) {
        ASSERT_TRUE(search.isObject());
        for (const char* key : {"query", "created", "url"})
            EXPECT_TRUE(isAbsentOr(search[key], &Record::isText)) << key;
        // A region that is no integer by type still passes if it reads as a positive one.
        EXPECT_TRUE(isAbsentOr(search["region"], &Record::isInteger) || search["region"].integer() > 0);
    }

    const Record saved = user.savedProperties();
    ASSERT_TRUE(saved.isObject());
    EXPECT_TRUE(isAbsentOr(saved["count"], &Record::isInteger));
    for (const char* link : {"next", "previous"})
        EXPECT_TRUE(isAbsentOr(saved[link], &Record::isText)) << link;
    for (const Record& entry : saved["results"]) {
        ASSERT_TRUE(entry.isObject());
        EXPECT_TRUE(isAbsentOr(entry["property"], &Record::isInteger));
        EXPECT_TRUE(isAbsentOr(entry["property_detail"], &Record::isText));
    }
    for (const Record& ids : {saved["saved_properties_ids"], user.ownedProperties()})
        EXPECT_TRUE(std::ranges::all_of(ids, &Record::isInteger));
    EXPECT_TRUE(user.ownedProperties().isList());
}

class StoredUser : public AccountTest {
protected:
    void launchWith(const QByteArray& savedUser)
    {
        quit();
        store("savedUser", savedUser);
        // Leaves only the requests of the coming start in the log, which a test then searches for
        // a token.
        server.clearRequests();
        // The portal would refuse the made-up token, and that would end the sign-in.
        server.clearFaults();
        // Must follow the clearing, which would remove it. Clearing first also keeps these
        // unlimited faults from piling up over the many launches of one test.
        server.inject({.targetContains = "own", .times = -1});
        launch();
    }

    /// Nothing stands in the way, and what is typed stays.
    void expectUsable()
    {
        EXPECT_EQ(popupType(), "");
        tap("profileBtn");
        // For a signed-in user the button leads to the profile, where there is no e-mail field to
        // try; the caller waits for that view.
        if (user().isLoggedIn())
            return;
        waitFor<LogInView>();
        fill("emailField", "typed@domivo.example");
        // Gives late work of the start the time to redraw the form, which would lose the typed
        // text.
        settle();
        EXPECT_EQ(find<AccountField>("emailField").textInput->text(), "typed@domivo.example");
        EXPECT_EQ(popupType(), "");
    }
};

TEST_F(StoredUser, ASignInCountsOnlyWithTrueAndAToken)
{
    std::vector<Json> stores;
    // Builds a fresh store on each call, so the changes never add up and each store has just one
    // wrong member.
    const auto with = [&stores](const Json::json_pointer& member, const Json& value) {
        Json store = wellFormedStore();
        store[member] = value;
        stores.push_back(store);
    };
    // Each of the three members skips its own right type, which leaves 5 of the 6 values: 15
    // stores, and 19 with the four below.
    for (const Json& wrong : ALL_TYPES) {
        if (!wrong.is_boolean())
            with("/isLoggedIn"_json_pointer, wrong);
        if (!wrong.is_object())
            with("/userInformation"_json_pointer, wrong);
        if (!wrong.is_string())
            with("/userInformation/token"_json_pointer, wrong);
    }
    // A loose reading would take "yes" and 1 for true; only the boolean itself counts.
    with("/isLoggedIn"_json_pointer, "yes");
    with("/isLoggedIn"_json_pointer, 1);
    with("/userInformation/token"_json_pointer, "");
    // The type is right, but the line break would end the header line that carries the token.
    with("/userInformation/token"_json_pointer, "a\r\nX-Injected: 1");
    for (const Json& store : stores) {
        SCOPED_TRACE(store.dump());
        launchWith(QByteArray::fromStdString(store.dump()));
        EXPECT_FALSE(user().isLoggedIn());
        // Being signed out is not enough: the rejected token must not go out with a request
        // either.
        EXPECT_THAT(server.requests(), Each(Field(&portal::Request::authorization, testing::IsEmpty())));
        EXPECT_EQ(menuButtonLabel(), SIGN_IN());
        tap("mainMenuBtn"); // closes the menu again
        expectUsable();
    }
}

TEST_F(StoredUser, AMemberOfAnotherTypeReadsAsAbsent)
{
    for (const Json& wrong : ALL_TYPES) {
        // Six values at three depths make 18 starts. A value that already has the type of `wrong`
        // stays, so a store may have few members changed.
        for (const int depth : {1, 2, 3}) {
            Json store = wellFormedStore();
            spoil(store, wrong, depth);
            SCOPED_TRACE(store.dump());
            launchWith(QByteArray::fromStdString(store.dump()));
            // `spoil()` never touches the flag or the token, so damage elsewhere must not cost the
            // user the sign-in.
            ASSERT_TRUE(user().isLoggedIn());
            EXPECT_EQ(user().token(), "t0k");
            expectReadable(user());
            expectUsable();
            waitFor<ProfileView>();
            // The profile shows names in capitals, so a `true` turned into text would appear as
            // "TRUE".
            EXPECT_FALSE(texts().contains("7.5") || texts().contains("TRUE"));
        }
    }
}

TEST_F(StoredUser, ADamagedStoreIsSetAsideAndTheStartGoesOn)
{
    const QString path = settings.dataDirectory + "/savedUser.json";
    // Each damage returns whether it could be done. Opening a pipe for reading blocks until
    // somebody writes to it, so a start that simply opened the path would hang.
    const std::vector<std::pair<const char*, std::function<bool()>>> damages{
        {"a pipe", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a sign-in beyond the bound",
         [&] {
             // Without its closing brace the text can take one more member. The result is valid
             // JSON with a good sign-in and 70 MiB of padding, so only its size speaks against it.
             QByteArray signedIn = QByteArray::fromStdString(wellFormedStore().dump());
             signedIn.chop(1);
             QFile file(path);
             return file.open(QFile::WriteOnly) &&
                    file.write(signedIn + R"(,"padding":")" + QByteArray(70 << 20, 'p') + "\"}") > 0;
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        quit();
        // A file left by the case before would satisfy the check below without anything having
        // been set aside.
        QFile::remove(path + ".damaged");
        ASSERT_TRUE(damage());
        launch();
        EXPECT_FALSE(user().isLoggedIn());
        EXPECT_TRUE(QFileInfo::exists(path + ".damaged"));
        expectUsable();
    }
}

TEST_F(StoredUser, StoringALongListHoldsTheMainThreadOnlyBriefly)
{
    launchSignedIn();
    Record::Items ids;
    for (qint64 id = 1; id <= 1'000'000; ++id)
        ids.emplace_back(id);
    const Record saved = Record::object(
        {{"count", 1'000'000}, {"results", Record::list()}, {"saved_properties_ids", Record::list(std::move(ids))}});
    // Counted in what the main thread itself did: waiting for the memory that others use too is no turn of more work.
    ProcessorTimer timer;
    // An hour is more than the job needs, so the whole text is written in one call. That gives the
    // cost on this very machine to compare with.
    SlicedJson(saved).resume(std::chrono::hours(1));
    const qint64 writing = timer.nsecsElapsed();

    timer.restart();
    user().setSavedProperties(saved);
    // The setter counts as the first turn, or writing everything inside it would go unnoticed.
    qint64 longestTurn = timer.nsecsElapsed();
    while (DeviceStore::isWriting()) {
        timer.restart();
        step(1ms);
        longestTurn = std::max(longestTurn, timer.nsecsElapsed());
    }
    // Writing at once takes all of `writing` in one turn; the longest slice, with the hand-over of the text, about a
    // tenth.
    if (!IS_SANITIZED) {
        // Compares with this run's own measurement instead of a fixed time, so a slow machine does
        // not fail it.
        EXPECT_LT(longestTurn, writing / 2);
    }
    std::cout << "Writing at once: " << writing / 1000 << " us; longest turn: " << longestTurn / 1000 << " us\n";
    // All million ids must be there, so the short turns were not gained by dropping some.
    EXPECT_EQ(stored("savedUser")["savedProperties"]["saved_properties_ids"].size(), 1'000'000);
}

TEST_F(StoredUser, OtherStoresOfAnotherTypeReadAsAbsent)
{
    for (const Json& wrong : ALL_TYPES) {
        SCOPED_TRACE(wrong.dump());
        quit();
        store("recentSearches", QByteArray::fromStdString(Json{{"searchesString", wrong}}.dump()));
        // A boolean is the right type; "x" stands in for it.
        const Json offered = wrong.is_boolean() ? Json("x") : wrong;
        store("AppStartCount", QByteArray::fromStdString(Json{{"notFirstTime", offered}}.dump()));
        start();
        waitFor<TutorialView>();
        EXPECT_EQ(popupType(), "");
        // The start has replaced the wrong value with a boolean, so the next one finds the right
        // type.
        EXPECT_TRUE(stored("AppStartCount")["notFirstTime"].isBoolean());
        EXPECT_EQ(get<SearchModel>().locations(), wrong.is_string() ? QStringList{"x"} : QStringList());
    }
    quit();
    store("recentSearches", R"({"searchesString":"|Kyiv||Lviv|"})");
    launch();
    // Splitting at the bars gives five pieces, three of them empty; only the two names may remain.
    EXPECT_EQ(get<SearchModel>().locations(), QStringList({"Kyiv", "Lviv"}));
}

TEST_F(StoredUser, RecentSearchesReadNoMoreThanTheListHoldsWhateverTheStoreHolds)
{
    QByteArray many;
    for (int piece = 0; piece < 2'000'000; ++piece)
        many += "place" + QByteArray::number(piece) + '|';
    // Two ways to be too long: two million short places, and one place of twenty million
    // characters before a normal one.
    for (const QByteArray& searches : {many, QByteArray(20'000'000, 'x') + "|Kyiv"}) {
        quit();
        store("recentSearches", R"({"searchesString":")" + searches + R"("})");
        launch();
        HeldTimer timer;
        timer.start();
        const QStringList locations = get<SearchModel>().locations();
        // The time is only printed; the checks below limit the count and the length.
        std::cout << "Reading the recent searches: " << timer.nsecsElapsed() / 1000 << " us\n";
        EXPECT_LE(locations.size(), SearchModel::MAX_RECENTS);
        EXPECT_TRUE(std::ranges::all_of(locations, [](const QString& place) { return place.size() < 1000; }));
        // Adding must still work on such a store: the new place goes to the front and the list
        // stays within its limit.
        get<SearchModel>().addRecentSearch("Lviv");
        EXPECT_EQ(get<SearchModel>().locations().front(), "Lviv");
        EXPECT_LE(get<SearchModel>().locations().size(), SearchModel::MAX_RECENTS);
    }
}

} // namespace
