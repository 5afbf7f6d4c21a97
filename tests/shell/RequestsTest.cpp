/*
 * Runs the app against a portal server of the tests' own, tells that server through injected
 * faults how to answer, and checks what the app then sends, keeps, shows or refuses. A test builds
 * a request from api(), ties its handlers to owner, and lets the app work with waitUntil, step or
 * advance until a handler has run. The app's time is clock(), which step and advance move on,
 * while QElapsedTimer and qSleep go by real time. A fault whose times is -1 stays until
 * clearFaults(), so the loops that use one clear it before the next case.
 */
#include "support/AppTest.h"

#include "Constants.h"
#include "customComponents/ResultsList.h"
#include "flows/Navigator.h"
#include "flows/PageWalk.h"
#include "flows/PhotoLoader.h"
#include "flows/Popups.h"
#include "flows/SignOut.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "platform/controls/TextInput.h"
#include "platform/net/AnswerPool.h"
#include "platform/net/NetworkThread.h"
#include "support/Gzip.h"
#include "support/HeldTimer.h"
#include "support/HostileAnswers.h"
#include "support/Sanitizer.h"
#include "support/TestPhotos.h"
#include "views/ListScreens.h"
#include "views/SearchView.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

using Kind = portal::Fault::Kind;

/// The rules that hold for every request to the portal.
class Requests : public AppTest {
protected:
    void SetUp() override { launchSignedIn(); }

    Portal& api() { return get<Portal>(); }

    // The outcome stays empty until one of the two handlers runs. Should the wait end with neither
    // having run, value_or(false) counts that as a failure.
    bool succeeds(const PortalRequest& request)
    {
        std::optional<bool> outcome;
        request.send(
            owner, [&](const Record&) { outcome = true; }, [&] { outcome = false; });
        waitUntil([&] { return outcome.has_value(); });
        return outcome.value_or(false);
    }

    /// Lets time pass at some twenty times its real pace, so that an answer that comes slowly is seen to come over
    /// many seconds.
    void hurry(const Condition& until, Duration atMost)
    {
        // A real pause of 2 ms goes with 50 ms of the app's time, so the ratio is at most 25 and
        // falls as the step itself takes longer. The failed assertion returns from this function
        // only; the calling test goes on to its own expectations.
        for (const Duration start = clock().now(); !until();) {
            ASSERT_LT(clock().now() - start, atMost);
            QTest::qSleep(2);
            step(50ms);
        }
    }

    // Handlers last as long as they are in this set. Clearing it keeps later answers away from
    // them, which matters when they refer to locals of a loop or a test that is about to end.
    ListenerSet owner;
};

// Only the label. The body must be packed separately with gzipped(), and one case below puts the
// label on a plain body to get an answer that does not unpack.
const std::vector<std::pair<std::string, std::string>> GZIPPED{{"Content-Encoding", "gzip"}};

TEST_F(Requests, OnlyAFailedReadIsSentAgainAndOnlyFiveTimes)
{
    struct Case {
        portal::Fault fault;
        std::size_t reads;
    };
    // Six reads are the first and its five repeats. A status of 200 does not spare an answer: one
    // that is no JSON, or is JSON but a list instead of an object, is read again like a dropped
    // connection. A 404 is final, so it is read once.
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
        // Compares two truths, so it checks both ways: the repeated reads must spread over at
        // least 7.75 s, and the 404 must fail sooner than that.
        EXPECT_EQ(clock().now() - start >= 7750ms, c.reads > 1);
        // The post asks for resending too, yet must reach the portal once, since a repeated write
        // could be carried out twice.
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
        // Keeps the highest figure reported, because a later, lower one must not hide that too
        // much was loaded.
        const auto watch = [&](qint64 loaded, qint64) { kept = std::max(kept, loaded); };

        // The request allows resending and the fault lasts, so the single GET expected below shows
        // that an oversized answer is not retried.
        EXPECT_FALSE(succeeds(api().get(Constants::DATABASE_PROPERIES_URL).resending().withProgress(watch)))
            << hostile.what;
        // An announced length is enough to give up on.
        EXPECT_LE(kept, hostile.fault.headers.empty() && !hostile.fault.unannounced ? 0 : MAX_ANSWER_BYTES)
            << hostile.what;
        EXPECT_EQ(requests("GET", "").size(), 1U) << hostile.what;
    }

    server.clearFaults();
    // The loop changed copies, so this fault still has its own times and body. One byte less
    // brings the body down to the cap itself, which must still be accepted.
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
    // Overwrites the comma after the last record, which JSON would not allow there.
    page.back() = ']';
    page += '}';
    // The yardstick: how long one parse of the same page takes on this thread, measured on the
    // machine that runs the test.
    HeldTimer timer;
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
    // Each turn of the event loop is timed by itself. A parse on the main thread would make one
    // turn about as long as the yardstick, four times what is allowed below.
    while (!listed) {
        timer.restart();
        step(1ms);
        longestTurn = std::max(longestTurn, timer.nsecsElapsed());
    }
    EXPECT_EQ((*listed)["results"].size(), 100'000);
    // A sanitizer slows code down unevenly, so the two timings could not be compared.
    if (!IS_SANITIZED) {
        EXPECT_LT(longestTurn, reading / 4);
    }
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
    // The long text has 1,048,577 numbers, so the short ones queued after it would be read first
    // if the order were not kept.
    pool.parse(owner, '[' + QByteArray("1,").repeated(1 << 20) + "1]", note("long"));
    pool.parse(ended, "[]", note("ended"));
    pool.parse(owner, "{", note("short"));
    pool.parse(owner, "", note("empty"));
    ended.clear();
    // Nothing may be handed over from within parse() or clear(); the handlers run only once the
    // event loop turns.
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
    // The clock may move only once the portal holds the request, or the thirty seconds would not
    // be measured from a request under way.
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
    // A 307 asks for the same method and body again, so following it would hand the password to
    // the other server. The post must fail instead.
    EXPECT_FALSE(succeeds(api().post(Constants::USER_AUTH).withForm({{"password", "secret"}})));

    // The direct read, the one with the @ and the redirected read make three; the redirected post
    // must not add a fourth.
    ASSERT_EQ(other.requests().size(), 3U);
    for (const portal::Request& request : other.requests())
        EXPECT_THAT(request.authorization, testing::Not(testing::HasSubstr("Token")));

    // The file exists and holds a readable answer, so the failures below can come only from the
    // kind of address.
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
    // The user must sign out while the answer is still held; released earlier, it would be an
    // ordinary answer for a signed-in user.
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
    // The second popup takes the place of the first, so ending the owner afterwards must leave it
    // alone.
    get<Popups>().info("done");
    owner.clear();
    EXPECT_EQ(popupText(), "done");
}

TEST_F(Requests, APageWalkInACircleFails)
{
    // The same page answers every address, so /first leads to /again, and /again to itself.
    const std::string page = R"({"results":[{}],"next":")" + server.address() + R"(/again"})";
    server.inject({.kind = Kind::Answer, .times = -1, .status = 200, .body = page});
    bool failed = false;
    const auto follow = [this](const QString& link) { return api().get(link); };
    // The PageWalk is a temporary that is gone at the end of this statement, long before the
    // answers come, so a walk under way cannot depend on this object.
    PageWalk{follow("/first"), follow, [](const auto&) { ADD_FAILURE(); }, [&](const auto&) { failed = true; }}.start(
        owner);
    waitUntil([&] { return failed; });
}

TEST_F(Requests, AWalkOfMoreRecordsOrPagesThanAnyInUseFails)
{
    const auto records = [](qsizetype count) {
        std::string list = "[";
        for (qsizetype i = 0; i < count; ++i)
            list += R"({"id":1},)";
        // Turns the last comma into the closing bracket. With no records it overwrites the opening
        // bracket instead, so zero is answered separately below.
        list.back() = ']';
        return count == 0 ? std::string("[]") : list;
    };
    // The quotation marks are part of the result, because the last page puts a bare null in the
    // same place.
    const auto link = [this](qsizetype page) {
        return '"' + server.address() + "/walk/" + std::to_string(page) + "/\"";
    };
    struct Case {
        qsizetype pages;
        qsizetype perPage;
        bool succeeds;
    };
    // Both limits are tried at their exact value and one above. The case of two pages shows that
    // records are summed over the walk: with a limit of 10 it would be 6 and 6, each allowed alone
    // but 12 together.
    for (const auto& [pages, perPage, succeeds] :
         {Case{1, PageWalk::MAX_RECORDS, true}, Case{1, PageWalk::MAX_RECORDS + 1, false},
          Case{2, PageWalk::MAX_RECORDS / 2 + 1, false}, Case{PageWalk::MAX_PAGES, 0, true},
          Case{PageWalk::MAX_PAGES + 1, 0, false}}) {
        SCOPED_TRACE(std::to_string(pages) + " of " + std::to_string(perPage));
        server.clearFaults();
        const std::string list = records(perPage);
        // The slash and question mark after the number keep page 1 from also answering for page
        // 11.
        for (qsizetype page = 1; page <= pages; ++page)
            server.inject(
                {.kind = Kind::Answer,
                 .targetContains = "/walk/" + std::to_string(page) + "/?",
                 .status = 200,
                 .body = R"({"results":)" + list + R"(,"next":)" + (page == pages ? "null" : link(page + 1)) + "}"});
        std::optional<bool> outcome;
        const auto follow = [this](const QString& address) { return api().get(address); };
        PageWalk{follow("/walk/1/"), follow, [&](const auto&) { outcome = true; },
                 [&](const auto&) { outcome = false; }}
            .start(owner);
        waitUntil([&] { return outcome.has_value(); });
        EXPECT_EQ(outcome, succeeds);
    }
}

TEST_F(Requests, AWalkAsksForEveryPageInJsonOnceWhateverItsLinkHolds)
{
    const std::string user = server.address() + "/mobile_api/user/";
    // A format the link already names is left as it is, wherever it stands, and a fragment is
    // dropped. In the last case %26format%3D belongs to the search text, so it does not count as a
    // format and one is added.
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
        const auto done = [&](const Record& records) { gathered = records.size(); };
        const auto failed = [&](const Record::Items& records) { gathered = records.size(); };
        PageWalk{follow("/first"), follow, done, failed}.start(owner);
        waitUntil([&] { return gathered.has_value(); });
        EXPECT_EQ(server.requests().back().target, target);
        // The first page gives one record and the linked one another. With format=api the linked
        // answer is not JSON, so the walk fails and hands over the one record it had.
        EXPECT_EQ(gathered, link.find("format=api") == std::string::npos ? 2U : 1U);
    }
}

TEST_F(Requests, ASearchThatTricklesFailsButOneThatComesSlowlyFinishes)
{
    std::string page = R"({"count":1,"next":null,"previous":null,"results":[{"id":1,"address":"Киев"}]})";
    // Spaces after the JSON leave it valid. In pieces of 8 KiB this makes 184 pieces, at least
    // 1.84 s of real time. At twenty to 25 times that pace it lasts some 37 to 46 s, longer than a
    // silent request is given.
    page.resize(1'500'000, ' ');
    openFromMenu(TextConstants::FOR_SALE());
    fill("searchBarInput", "дом");
    // A piece every 10 ms and a clock at most 25 times as fast: a byte a second at the most, and 256 kbit/s at the
    // least.
    for (const auto& [piece, finishes] : {std::pair<std::size_t, bool>{1, false}, {8 << 10, true}}) {
        server.inject({.kind = Kind::Answer, .status = 200, .body = page, .trickleBytes = piece, .tricklePause = 10ms});
        tap("searchButton");
        hurry([this] { return popupText() == TextConstants::SEARCHING_FAILED() || shows<ResultsView>(); },
              3 * HttpClient::STALL_LIMIT);
        EXPECT_EQ(shows<ResultsView>(), finishes) << piece;
        if (!finishes) {
            waitForNoPopup();
            EXPECT_EQ(find<TextInput>("searchBarInput").text(), "дом");
        }
    }
}

TEST_F(Requests, ProgressComesAFewTimesASecondHoweverManyPiecesTheAnswerComesIn)
{
    std::string page = R"({"count":0,"next":null,"previous":null,"results":[]})";
    page.resize(4 << 20, ' ');
    server.inject({.kind = Kind::Answer, .status = 200, .body = page, .trickleBytes = 16 << 10, .tricklePause = 1ms});
    int reports = 0;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(
        succeeds(api().get(Constants::DATABASE_PROPERIES_URL).withProgress([&](qint64, qint64) { ++reports; })));
    EXPECT_GT(reports, 0);
    // The 4 MiB come in 256 pieces, which would make as many reports if none were held back. Were
    // the interval 100 ms, an answer of 250 ms would be allowed 250 / 100 + 1 = 3.
    EXPECT_LE(reports, timer.elapsed() / NetworkThread::PROGRESS_INTERVAL.count() + 1);
}

TEST_F(Requests, OnlyAnswersThatAreNoPicturesAreUnpacked)
{
    const QByteArray photo = testPhoto({400, 300});
    // Unpacked, this would be a good photo, so the null picture expected below shows that the body
    // was left packed.
    server.inject({.kind = Kind::Answer,
                   .targetContains = "/photos/",
                   .status = 200,
                   .body = gzipped(photo, photo.size()).toStdString(),
                   .contentType = "image/jpeg",
                   .headers = GZIPPED});
    std::optional<bool> shown;
    get<PhotoLoader>().loadFilling(owner, settings.siteAddress + "/photos/1.jpg", {40, 30},
                                   [&](const QImage& picture) { shown = !picture.isNull(); });
    waitUntil([&] { return shown.has_value(); });
    EXPECT_EQ(shown, false);

    const QByteArray page = R"({"count":0,"next":null,"previous":null,"results":[]})";
    server.inject(
        {.kind = Kind::Answer, .status = 200, .body = gzipped(page, page.size()).toStdString(), .headers = GZIPPED});
    EXPECT_TRUE(succeeds(api().get(Constants::DATABASE_PROPERIES_URL)));
}

TEST_F(Requests, LargePhotosComeOneAtATimeAndWaitingForItIsNoStallWhileSmallOnesComeAtOnce)
{
    std::string large = testPhoto({400, 300}).toStdString();
    // Padding after the picture's own data makes the answer large but leaves it readable: photo 2
    // has to arrive as 2, not -2.
    large.resize(LARGE_ANSWER_BYTES + (1 << 20), 'x');
    const auto photo = [&](int number, const std::string& body, std::size_t trickleBytes = 0) {
        server.inject({.kind = Kind::Answer,
                       .targetContains = "/photos/" + std::to_string(number) + ".jpg",
                       .status = 200,
                       .body = body,
                       .contentType = "image/jpeg",
                       .trickleBytes = trickleBytes,
                       .tricklePause = 10ms});
    };
    // The first comes slowly, for more than a minute at the pace that time passes here.
    photo(1, large, 32 << 10);
    photo(2, large);
    photo(3, testPhoto({400, 300}).toStdString());
    const auto address = [this](int number) { return settings.siteAddress + QString("/photos/%1.jpg").arg(number); };
    std::vector<int> come;
    bool isFirstComing = false;
    api()
        .get(address(1))
        .withoutContentCoding()
        .takingTurnsWhenLarge()
        .withProgress([&](qint64 loaded, qint64) { isFirstComing = isFirstComing || loaded > 0; })
        .download(
            owner, [&](const QByteArray&) { come.push_back(1); }, [&] { come.push_back(-1); });
    // The others may be asked for only once the first is coming in, or photo 2 could take the turn
    // before it.
    waitUntil([&] { return isFirstComing; });
    for (const int number : {2, 3}) {
        get<PhotoLoader>().loadFilling(owner, address(number), {40, 30}, [&, number](const QImage& picture) {
            come.push_back(picture.isNull() ? -number : number);
        });
    }
    hurry([&] { return come.size() == 3; }, 10 * HttpClient::STALL_LIMIT);
    // Photo 3 is small and overtakes the rest, while 2 waits for 1 to finish. A failed photo would
    // appear as a negative number.
    EXPECT_THAT(come, testing::ElementsAre(3, 1, 2));
    // Never given up as stalled, and so never asked for again.
    EXPECT_EQ(std::ranges::count_if(server.requests(),
                                    [](const portal::Request& request) { return request.path.ends_with("/2.jpg"); }),
              1);
}

TEST_F(Requests, NoAnswerHoldsTheScreenWhileCardsScroll)
{
    // Each would unpack into twice the cap, of which a client inflates one cap's worth before it gives up.
    const std::string bomb = gzipped({}, 2 * MAX_ANSWER_BYTES).toStdString();
    // The yardstick: the time this thread needs to inflate as many bytes as the cap allows.
    const QByteArray packed = qCompress(QByteArray(MAX_ANSWER_BYTES, ' '));
    HeldTimer timer;
    timer.start();
    qUncompress(packed);
    const qint64 inflating = timer.nsecsElapsed();

    Record page;
    api()
        .get(Constants::DATABASE_PROPERIES_URL)
        .withQuery({{"page_size", "20"}})
        .withFormat()
        .send(
            owner, [&](const Record& answer) { page = answer; }, [] { ADD_FAILURE(); });
    // The page must be here before the faults are set, so that the list is filled with real
    // records and only photos and regions get the bombs.
    waitUntil([&] { return !page.isNull(); });
    server.inject({.kind = Kind::Answer,
                   .targetContains = "/photos/",
                   .times = -1,
                   .status = 200,
                   .body = bomb,
                   .contentType = "image/jpeg",
                   .headers = GZIPPED});
    server.inject({.kind = Kind::Answer, .targetContains = "regions", .status = 200, .body = bomb, .headers = GZIPPED});
    get<ResultsModel>().resultsObject = page;
    get<Navigator>().open(Screen::ResultsView);
    bool failed = false;
    api()
        .get(Constants::DATABASE_REGIONS_URL)
        .send(
            owner, [](const Record&) { ADD_FAILURE(); }, [&] { failed = true; });

    qint64 longestPiece = 0;
    // Only the action is timed, so the sleeps between the turns do not count as holding the
    // screen.
    const auto timed = [&](const Action& action) {
        timer.restart();
        action();
        longestPiece = std::max(longestPiece, timer.nsecsElapsed());
    };
    // A finger that strokes up the list, past some twenty cards, and waits while their photos come.
    for (int stroke = 0; stroke < 20; ++stroke) {
        press({240, 700});
        for (int y = 640; y >= 160; y -= 60)
            timed([&] {
                move({240.0, qreal(y)});
                step(16ms);
            });
        release({240, 160});
        timed([&] { step(16ms); });
    }
    // Goes on until the regions have failed and no work is left. The bound is the stall limit, so
    // the bombs must be given up for their size and not because time ran out.
    for (const Duration start = clock().now(); !failed || isWorking();) {
        ASSERT_LT(clock().now() - start, HttpClient::STALL_LIMIT);
        QTest::qSleep(1);
        timed([&] { step(16ms); });
    }
    // Inflating it on the main thread would take longer than that.
    if (!IS_SANITIZED) {
        EXPECT_LT(longestPiece, inflating / 2);
    }
}

TEST_F(Requests, AnAnswerRefusedForItsSizeOrItsCodingIsAskedForAgainOnlyAfterGrowingPausesAndNeverTwiceAtOnce)
{
    const std::string page = R"({"count":0,"next":null,"previous":null,"results":[]})";
    // Waits, with the clock standing, until the portal has had so many requests.
    const auto reaches = [](const std::function<std::size_t()>& asked, std::size_t count) {
        for (const QDeadlineTimer patience(10s); asked() < count && !patience.hasExpired();)
            QTest::qWait(1);
        // The loop ends at the count or beyond it, so equality also catches a request too many.
        return asked() == count;
    };
    struct Case {
        const char* what;
        portal::Fault fault;
        std::size_t budget = MAX_RECORD_BYTES;
    };
    int cases = 0;
    for (Case c :
         {Case{"a gzip bomb",
               {.kind = Kind::Answer,
               .status = 200,
               .body = gzipped({}, 2 * MAX_ANSWER_BYTES).toStdString(),
               .headers = GZIPPED}},
          {"a coding that does not unpack", {.kind = Kind::Answer, .status = 200, .body = page, .headers = GZIPPED}},
          {"records over their budget", {.kind = Kind::Answer, .status = 200, .body = page}, 100}}) {
        SCOPED_TRACE(c.what);
        server.clearFaults();
        server.clearRequests();
        c.fault.times = -1;
        server.inject(c.fault);
        const std::function<std::size_t()> asked = [this] { return requests("GET", "regions").size(); };
        // An address of its own, so that nothing of the case before holds it back.
        const QString address =
            settings.siteAddress + Constants::DATABASE_REGIONS_URL + "?format=json&case=" + QString::number(++cases);

        // Two that want it at once, of whom the second asks again whenever it is refused.
        int refusals = 0;
        Duration refusedAt{};
        const auto refused = [&] {
            ++refusals;
            refusedAt = clock().now();
        };
        // It calls itself through a std::function held by reference, so owner must be cleared
        // before the case ends, or a late refusal would call into locals that are gone.
        std::function<void()> ask = [&] {
            api().get(address).withBudget(c.budget).send(
                owner, [](const Record&) {},
                [&] {
                    refused();
                    ask();
                });
        };
        ListenerSet first;
        api().get(address).withBudget(c.budget).send(
            first, [](const Record&) {}, refused);
        ask();
        // Both want the same address, yet only the first is sent and refused; the second is held
        // back until the pause is over.
        waitUntil([&] { return refusals == 1; });
        EXPECT_EQ(asked(), 1U);
        for (const Duration pause : {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s}) {
            const std::size_t before = asked();
            // Stops 100 ms short of the pause, counted from the last refusal, and then goes 100 ms
            // past it. Refused at 10 s with a pause of 4 s, the clock is taken to 13.9 s, where
            // nothing may be sent, and to 14.1 s, where one must.
            advance(refusedAt + pause - 100ms - clock().now());
            // Time enough for one sent too early to reach the portal.
            QTest::qWait(100);
            EXPECT_EQ(asked(), before) << pause.count();
            advance(200ms);
            // Sent once the pause is over, with no more time passing.
            EXPECT_TRUE(reaches(asked, before + 1)) << pause.count();
            // Requests and refusals go in step, so after the request numbered before + 1 there
            // must be as many refusals. Only then is refusedAt right for the next round.
            waitUntil([&] { return refusals == static_cast<int>(before) + 1; });
        }
        owner.clear();

        // An answer taken ends the pauses: the next refusal holds back for a second again.
        server.clearFaults();
        // The longest pause outlasts whatever is left of the current one, so the next read is sent
        // at once.
        advance(Backoff::LONGEST_PAUSE);
        EXPECT_TRUE(succeeds(api().get(address)));
        server.inject(c.fault);
        refusals = 0;
        ask();
        waitUntil([&] { return refusals == 1; });
        const std::size_t before = asked();
        advance(Backoff::FIRST_PAUSE);
        EXPECT_TRUE(reaches(asked, before + 1));
        owner.clear();
        settle();
    }
}
