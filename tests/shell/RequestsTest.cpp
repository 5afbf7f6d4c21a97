#include "support/AppTest.h"

#include "Constants.h"
#include "flows/PageWalk.h"
#include "flows/Popups.h"
#include "flows/SignOut.h"
#include "models/UserModel.h"
#include "platform/net/AnswerPool.h"
#include "support/HostileAnswers.h"

#include <QElapsedTimer>

using Kind = portal::Fault::Kind;

/// The rules that hold for every request to the portal.
class Requests : public AppTest {
protected:
    void SetUp() override { launchSignedIn(); }

    Portal& api() { return get<Portal>(); }

    bool succeeds(const PortalRequest& request)
    {
        std::optional<bool> outcome;
        request.send(
            owner, [&](const Record&) { outcome = true; }, [&] { outcome = false; });
        waitUntil([&] { return outcome.has_value(); });
        return outcome.value_or(false);
    }

    ListenerSet owner;
};

TEST_F(Requests, OnlyAFailedReadIsSentAgainAndOnlyFiveTimes)
{
    struct Case {
        portal::Fault fault;
        std::size_t reads;
    };
    for (Case c : {Case{{.kind = Kind::Drop}, 6},
                   {{.kind = Kind::Answer, .status = 500}, 6},
                   {{.kind = Kind::Answer, .status = 200, .body = "<html>Welcome to the hotel</html>"}, 6},
                   {{.kind = Kind::Answer, .status = 200, .body = "[1]"}, 6},
                   {{.kind = Kind::Answer, .status = 404}, 1}}) {
        server.clearFaults();
        server.clearRequests();
        c.fault.times = -1;
        server.inject(c.fault);
        const Duration start = clock().now();

        EXPECT_FALSE(succeeds(api().get(Constants::USER_URL).withToken().resending()));
        EXPECT_EQ(clock().now() - start >= 7750ms, c.reads > 1);
        EXPECT_FALSE(succeeds(api().post(Constants::SAVED_SEARCHES_URL).withToken().resending()));
        EXPECT_EQ(requests("GET", "").size(), c.reads) << c.fault.body;
        EXPECT_EQ(requests("POST", "").size(), 1U);
    }
}

TEST_F(Requests, AnAnswerOverTheCapFailsAtOnceAndIsNeverKeptWhole)
{
    const std::string page = R"({"count":0,"next":null,"previous":null,"results":[]})";
    const std::vector<HostileAnswer> oversized = oversizedAnswers(page);
    for (HostileAnswer hostile : oversized) {
        server.clearFaults();
        server.clearRequests();
        hostile.fault.times = -1;
        server.inject(hostile.fault);
        qint64 kept = 0;
        const auto watch = [&](qint64 loaded, qint64) { kept = std::max(kept, loaded); };

        EXPECT_FALSE(succeeds(api().get(Constants::DATABASE_PROPERIES_URL).resending().withProgress(watch)))
            << hostile.what;
        // An announced length is enough to give up on.
        EXPECT_LE(kept, hostile.fault.headers.empty() && !hostile.fault.unannounced ? 0 : MAX_ANSWER_BYTES)
            << hostile.what;
        EXPECT_EQ(requests("GET", "").size(), 1U) << hostile.what;
    }

    server.clearFaults();
    portal::Fault atTheCap = oversized.at(1).fault;
    atTheCap.body.pop_back();
    server.inject(atTheCap);
    EXPECT_TRUE(succeeds(api().get(Constants::DATABASE_PROPERIES_URL)));
}

TEST_F(Requests, TheScreenGoesOnWhileALargeAnswerIsRead)
{
    std::string page = R"({"count":100000,"next":null,"previous":null,"results":[)";
    for (int id = 1; id <= 100'000; ++id)
        page += R"({"id":)" + std::to_string(id) + R"(,"address":"Киев, ул. Садовая, 1","price":100000},)";
    page.back() = ']';
    page += '}';
    QElapsedTimer timer;
    timer.start();
    Record::parse(QByteArray::fromStdString(page));
    const qint64 reading = timer.nsecsElapsed();

    server.inject({.kind = Kind::Answer, .status = 200, .body = page});
    // Kept, as a list would keep it, so that it is not released within the measure.
    std::optional<Record> listed;
    api()
        .get(Constants::DATABASE_PROPERIES_URL)
        .send(
            owner, [&](const Record& answer) { listed = answer; }, [] { ADD_FAILURE(); });
    qint64 longestTurn = 0;
    while (!listed) {
        timer.restart();
        step(1ms);
        longestTurn = std::max(longestTurn, timer.nsecsElapsed());
    }
    EXPECT_EQ((*listed)["results"].size(), 100'000);
    EXPECT_LT(longestTurn, reading / 4);
}

TEST_F(Requests, AnswersAreReadInTheirOrderAndNeverHandedToAnOwnerThatEnded)
{
    AnswerPool& pool = get<AnswerPool>();
    QStringList handed;
    const auto note = [&handed](const char* name) {
        return [&handed, name](const Reading& reading) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            handed << QString(name) + (reading.value ? "" : " unreadable");
        };
    };
    ListenerSet ended;
    pool.parse(owner, '[' + QByteArray("1,").repeated(1 << 20) + "1]", note("long"));
    pool.parse(ended, "[]", note("ended"));
    pool.parse(owner, "{", note("short"));
    pool.parse(owner, "", note("empty"));
    ended.clear();
    EXPECT_TRUE(handed.isEmpty());

    waitUntil([&] { return !pool.isBusy(); });
    EXPECT_EQ(handed, QStringList({"long", "short unreadable", "empty unreadable"}));
}

TEST_F(Requests, ThirtySecondsWithoutProgressIsAFailure)
{
    server.inject({.kind = Kind::Hold});
    bool failed = false;
    api()
        .get(Constants::DATABASE_REGIONS_URL)
        .send(
            owner, [](const Record&) { ADD_FAILURE(); }, [&] { failed = true; });
    waitUntil([this] { return server.heldRequests() == 1; });

    advance(20s);
    EXPECT_FALSE(failed);
    advance(10s);
    EXPECT_TRUE(failed);
}

TEST_F(Requests, TheTokenGoesToTheSiteAloneAndOnlyWebAddressesAreFetched)
{
    portal::Server other({.listings = 50, .passwordRounds = 1});
    const std::string elsewhere = other.address() + "/mobile_api/regions/?format=json";
    const portal::Fault redirect{.kind = Kind::Answer, .status = 307, .headers = {{"Location", elsewhere}}};

    EXPECT_TRUE(succeeds(api().get(QString::fromStdString(elsewhere)).withToken()));
    succeeds(api().get(settings.siteAddress + '@' + QString::fromStdString(elsewhere).mid(7)).withToken());
    server.inject(redirect);
    EXPECT_TRUE(succeeds(api().get(Constants::USER_URL).withToken()));
    server.inject(redirect);
    EXPECT_FALSE(succeeds(api().post(Constants::USER_AUTH).withForm({{"password", "secret"}})));

    ASSERT_EQ(other.requests().size(), 3U);
    for (const portal::Request& request : other.requests())
        EXPECT_THAT(request.authorization, testing::Not(testing::HasSubstr("Token")));

    store("page", R"({"results":[]})");
    const QString file = "file://" + settings.dataDirectory + "/page.json";
    EXPECT_FALSE(succeeds(api().get(file)));
    server.inject({.kind = Kind::Answer, .status = 302, .headers = {{"Location", file.toStdString()}}});
    EXPECT_FALSE(succeeds(api().get(Constants::USER_URL)));
}

TEST_F(Requests, AnAnswerForAUserWhoSignedOutChangesNothing)
{
    server.inject({.kind = Kind::Hold, .targetContains = "own"});
    start();
    waitUntil([this] { return server.heldRequests() == 1 && has("mainMenuBtn"); });
    tap("mainMenuBtn");
    tap("signOutBtn");
    server.release();
    settle();

    EXPECT_FALSE(get<UserModel>().isOwned(1));
    EXPECT_TRUE(stored("savedUser").isNull());
}

TEST_F(Requests, AProgressPopupGoesWithItsOwnerButTakesNoLaterPopupAlong)
{
    get<Popups>().loading(owner, "working");
    owner.clear();
    EXPECT_EQ(popupType(), "");

    get<Popups>().loading(owner, "working");
    get<Popups>().info("done");
    owner.clear();
    EXPECT_EQ(popupText(), "done");
}

TEST_F(Requests, APageWalkInACircleFails)
{
    const std::string page = R"({"results":[{}],"next":")" + server.address() + R"(/again"})";
    server.inject({.kind = Kind::Answer, .times = -1, .status = 200, .body = page});
    bool failed = false;
    const auto follow = [this](const QString& link) { return api().get(link); };
    PageWalk{follow("/first"), follow, [](const auto&) { ADD_FAILURE(); }, [&](const auto&) { failed = true; }}.start(
        owner);
    waitUntil([&] { return failed; });
}

TEST_F(Requests, AWalkAsksForEveryPageInJsonOnceWhateverItsLinkHolds)
{
    const std::string user = server.address() + "/mobile_api/user/";
    for (const auto& [link, target] : std::initializer_list<std::pair<std::string, std::string>>{
             {user, "/mobile_api/user/?format=json"},
             {user + "?page=1", "/mobile_api/user/?page=1&format=json"},
             {user + "?format=json&page=1", "/mobile_api/user/?format=json&page=1"},
             {user + "?page=1&format=api", "/mobile_api/user/?page=1&format=api"},
             {user + "?page=1#top", "/mobile_api/user/?page=1&format=json"},
             {user + "#top", "/mobile_api/user/?format=json"},
             {user + "?format=json#top", "/mobile_api/user/?format=json"},
             {user + "?search=a%23b%26format%3Dx", "/mobile_api/user/?search=a%23b%26format%3Dx&format=json"},
         }) {
        SCOPED_TRACE(link);
        server.clearRequests();
        server.inject({.kind = Kind::Answer,
                       .targetContains = "first",
                       .status = 200,
                       .body = R"({"results":[{}],"next":")" + link + R"("})"});
        std::optional<std::size_t> gathered;
        const auto follow = [this](const QString& address) { return api().get(address).withToken(); };
        const auto end = [&](const Record::Items& records) { gathered = records.size(); };
        PageWalk{follow("/first"), follow, end, end}.start(owner);
        waitUntil([&] { return gathered.has_value(); });
        EXPECT_EQ(server.requests().back().target, target);
        EXPECT_EQ(gathered, link.find("format=api") == std::string::npos ? 2U : 1U);
    }
}
