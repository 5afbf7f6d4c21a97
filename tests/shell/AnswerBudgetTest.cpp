#include "account/AccountTest.h"

#include "Constants.h"
#include "flows/PageWalk.h"
#include "flows/Portal.h"
#include "platform/net/AnswerPool.h"
#include "support/ProcessorTimer.h"
#include "support/Sanitizer.h"
#include "support/TestPhotos.h"

#include <thread>

using Kind = portal::Fault::Kind;
using namespace TextConstants;

namespace {

/// Some 60 MB, or so many bytes, of one tiny record after the other, in a list.
std::string tinyRecords(const std::string& record, std::size_t size = 60 << 20)
{
    std::string block;
    while (block.size() < 1 << 16)
        block += record + ',';
    std::string list = "[";
    list.reserve(size + block.size() + 2);
    while (list.size() < size)
        list += block;
    list.back() = ']';
    return list;
}

} // namespace

/// Answers whose records would take far more memory than their size tells.
class AnswerBudget : public AccountTest {
protected:
    Portal& api() { return get<Portal>(); }

    static constexpr double MEGABYTE = 1 << 20;
    /// The portal itself keeps two copies of the answer, and the client one.
    static constexpr double MOST_GROWTH = (MAX_RECORD_BYTES + 3 * MAX_ANSWER_BYTES) / MEGABYTE;

    ListenerSet owner;
};

TEST_F(AnswerBudget, TinyRecordsFailTheRequestOnceQuicklyAndWithinTheBudget)
{
    launch();
    struct Case {
        std::string path;
        std::string record;
    };
    for (const auto& [path, record] :
         {Case{"/properties/", "{}"}, Case{"/properties/", "0"}, Case{"/properties/", "[]"},
          Case{"/properties/", R"("")"}, Case{"/properties/", R"({"id":0})"}, Case{"/properties/", "[[[0]]]"},
          Case{"/properties-on-map/", "{}"}, Case{"/regions/", "{}"}}) {
        SCOPED_TRACE(path + record);
        server.clearFaults();
        server.clearRequests();
        server.inject({.kind = Kind::Answer,
                       .targetContains = path,
                       .times = -1,
                       .status = 200,
                       .body = R"({"count":1,"next":null,"results":)" + tinyRecords(record) + "}"});
        const QString address = "/mobile_api" + QString::fromStdString(path);
        std::optional<bool> outcome;
        const auto succeeded = [&](const Record&) { outcome = true; };
        const auto failed = [&] { outcome = false; };
        // Read to its end, or asked again, such an answer takes the process many seconds more.
        const ProcessorTimer timer(ProcessorTimer::Of::Process);

        const double growth = peakGrowthMegabytes([&] {
            api().get(address).withFormat().resending().send(owner, succeeded, failed);
            waitUntil([&] { return outcome.has_value(); });
        });
        EXPECT_EQ(outcome, false);
        if (!IS_SANITIZED) {
            EXPECT_LT(timer.elapsed(), 5000);
            EXPECT_LT(growth, MOST_GROWTH);
        }
        EXPECT_EQ(requests("GET", path).size(), 1U);

        server.clearFaults();
        outcome.reset();
        api().get(address).withFormat().send(owner, succeeded, failed);
        waitUntil([&] { return outcome.has_value(); });
        EXPECT_EQ(outcome, true);
    }
}

TEST_F(AnswerBudget, AnAccountWithLongListsKeepsNoneOfThem)
{
    const std::string phones =
        R"({"results":[{"first_name":"a","last_name":"b","user":1,"phones":)" + tinyRecords(R"("")") + "}]}";
    const std::string ids = R"({"results":[{"usertype":1,"saved_searches":[],"saved_properties__properties_ids":)" +
                            tinyRecords("0") + "}]}";
    for (const auto& [path, body] : {std::pair("/user_person/", phones), {"/user/", ids}}) {
        SCOPED_TRACE(path);
        quit();
        store("savedUser", "{}");
        launch();
        tap("profileBtn");
        server.clearRequests();
        answer(path, 200, body, -1);
        signIn();
        readMessage(AN_ERROR_OCCURED());
        EXPECT_LT(QFileInfo(settings.dataDirectory + "/savedUser.json").size(), 1 << 20);
        // Never asked for again: two steps of the sign-in ask for the user's own record once each.
        EXPECT_LE(requests("GET", path).size(), path == std::string("/user/") ? 2U : 1U);
        server.clearFaults();
    }
}

TEST_F(AnswerBudget, TheLargestAnswersInUseStillRead)
{
    // What records take does not change under the sanitizer, but making and reading 33 MB there can outlast any wait.
    if (IS_SANITIZED)
        GTEST_SKIP();
    launch();
    // The map asks for ten thousand listings with descriptions of a thousand letters and ten photos each.
    for (int doubling = 0; doubling < 3; ++doubling)
        server.execute("INSERT INTO listings (owner_id, region_id, address, phones, lat, lon) "
                       "SELECT owner_id, region_id, address, phones, lat, lon FROM listings");
    const QString description = QString("Светлая квартира у парка, рядом метро. ").repeated(30).left(1000);
    server.execute("UPDATE listings SET description = '" + description.toStdString() + "'");
    server.execute("DELETE FROM photos; WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 10) "
                   "INSERT INTO photos (listing_id, caption) SELECT id, 'Вид из окна' FROM listings, k");
    for (const QString& path : {Constants::DATABASE_PROPERIES_URL, Constants::MAP_RESULTS_URL}) {
        SCOPED_TRACE(path.toStdString());
        std::optional<int> listed;
        api()
            .get(path)
            .withQuery({{"page_size", "10000"}})
            .withFormat()
            .send(
                owner, [&](const Record& page) { listed = page["results"].size(); }, [&] { listed = 0; });
        waitUntil([&] { return listed.has_value(); });
        EXPECT_EQ(listed, 10'000);
    }
}

TEST_F(AnswerBudget, QuittingWhileALongAnswerIsReadEndsAtOnce)
{
    launch();
    // What the start asked of the keyring is done, so that quitting has only the answer to end.
    settle();
    const QByteArray json =
        '[' + QByteArray(R"({"description":")" + QString(1000, u'ж').toUtf8() + "\"},").repeated(20'000) + "{}]";
    // Counted in what the whole process does, so that the pool's thread is counted too, and not its neighbours.
    ProcessorTimer timer(ProcessorTimer::Of::Process);
    Record::read(json);
    const qint64 whole = timer.elapsed();

    // Taking the application down ends the owner, and then the pool itself.
    get<AnswerPool>().parse(owner, json, [](const Reading&) { ADD_FAILURE(); });
    timer.restart();
    quit();
    if (!IS_SANITIZED) {
        EXPECT_LT(timer.elapsed(), whole / 4);
    }
}

TEST_F(AnswerBudget, AnswersReadSideBySideStayWithinOneBudget)
{
    launch();
    // Each may take nearly all of the budget, and so two are read one after the other.
    const QByteArray json = QByteArray::fromStdString(
        tinyRecords("{}", MAX_RECORD_BYTES / Record::MAX_COST_PER_BYTE - Record::MAX_FIXED_COST));
    AnswerPool& pool = get<AnswerPool>();
    int read = 0;
    const double growth = peakGrowthMegabytes([&] {
        // A handler that takes its time still holds what was read, as a busy main thread does before it runs.
        for (int i = 0; i < 2; ++i)
            pool.parse(owner, json, [&read](const Reading& reading) {
                read += reading.value ? 1 : 0;
                std::this_thread::sleep_for(500ms);
            });
        waitUntil([&] { return !pool.isBusy(); });
    });
    EXPECT_EQ(read, 2);
    if (!IS_SANITIZED) {
        EXPECT_LT(growth, MAX_RECORD_BYTES / MEGABYTE);
    }
}

TEST_F(AnswerBudget, APageWalkStaysWithinOneBudgetInAll)
{
    launch();
    // Each page takes some two fifths of the budget in a few thousand records, fewer than a walk may gather.
    const std::string records =
        tinyRecords(R"({"description":")" + std::string(17'000, 'x') + R"("})", MAX_RECORD_BYTES / 5);
    for (int page = 1; page <= 3; ++page) {
        const std::string next =
            page == 3 ? "null" : '"' + server.address() + "/walk?page=" + std::to_string(page + 1) + '"';
        server.inject({.kind = Kind::Answer,
                       .targetContains = "page=" + std::to_string(page),
                       .status = 200,
                       .body = std::string(R"({"next":)").append(next).append(R"(,"results":)").append(records) + "}"});
    }
    std::optional<std::size_t> failedAfter;
    const auto follow = [this](const QString& link) { return api().get(link); };
    PageWalk{follow("/walk?page=1"), follow, [](const auto&) { ADD_FAILURE(); },
             [&](const Record::Items& gathered) { failedAfter = gathered.size(); }}
        .start(owner);
    waitUntil([&] { return failedAfter.has_value(); });
    // What came before is handed on, as after any failed page.
    EXPECT_GT(failedAfter, 0U);
}
