#include "account/AccountTest.h"

#include "Constants.h"
#include "flows/Portal.h"
#include "platform/net/AnswerPool.h"

#include <QElapsedTimer>

using Kind = portal::Fault::Kind;
using namespace TextConstants;

namespace {

/// Some 60 MB of one tiny record after the other, in a list.
std::string tinyRecords(const std::string& record)
{
    constexpr std::size_t SIZE = 60 << 20;
    std::string block;
    while (block.size() < 1 << 16)
        block += record + ',';
    std::string list = "[";
    list.reserve(SIZE + block.size() + 2);
    while (list.size() < SIZE)
        list += block;
    list.back() = ']';
    return list;
}

/// What the process holds in memory now, and the most it has held since `forgetPeak`, in bytes.
qint64 residentMemory(const char* field = "VmRSS:")
{
    QFile status("/proc/self/status");
    status.open(QFile::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(strlen(field))).trimmed().split(' ').front().toLongLong() << 10;
    }
    return 0;
}

void forgetPeak()
{
    QFile clear("/proc/self/clear_refs");
    clear.open(QFile::WriteOnly);
    clear.write("5");
}

} // namespace

/// Answers whose records would take far more memory than their size tells.
class AnswerBudget : public AccountTest {
protected:
    Portal& api() { return get<Portal>(); }

    /// The portal itself keeps two copies of the answer, and the client one.
    static constexpr qint64 MOST_GROWTH = MAX_RECORD_BYTES + 3 * MAX_ANSWER_BYTES;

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
          Case{"/properties/", R"("")"}, Case{"/properties/", R"({"a":0})"}, Case{"/properties/", "[[[0]]]"},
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
        const qint64 before = residentMemory();
        forgetPeak();
        QElapsedTimer timer;
        timer.start();

        api().get(address).withFormat().resending().send(owner, succeeded, failed);
        waitUntil([&] { return outcome.has_value(); });
        EXPECT_EQ(outcome, false);
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_LT(residentMemory("VmHWM:") - before, MOST_GROWTH);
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
        server.clearFaults();
    }
}

TEST_F(AnswerBudget, TheLargestAnswersInUseStillRead)
{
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

TEST_F(AnswerBudget, AReadingWhoseOwnerEndsStopsAtOnce)
{
    launch();
    const QByteArray json =
        '[' + QByteArray(R"({"description":")" + QString(1000, u'ж').toUtf8() + "\"},").repeated(20'000) + "{}]";
    QElapsedTimer timer;
    timer.start();
    Record::read(json);
    const qint64 whole = timer.elapsed();

    AnswerPool& pool = get<AnswerPool>();
    const qint64 before = residentMemory();
    pool.parse(owner, json, [](const Reading&) { ADD_FAILURE(); });
    // Once the reading is under way.
    while (residentMemory() - before < 4 << 20)
        QThread::yieldCurrentThread();
    timer.restart();
    owner.clear();
    waitUntil([&] { return !pool.isBusy(); });
    EXPECT_LT(timer.elapsed(), std::max<qint64>(whole / 4, 10));
}
