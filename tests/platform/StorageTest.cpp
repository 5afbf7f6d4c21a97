/*
 * Puts the JSON records and their limits, the results pages, the capped log, the text bundles and
 * the queue of secret requests to the test. The cases work on real state, such as files in a
 * temporary folder, malloc's own counters or a small mounted disk. Size limits are tried from both
 * sides, with the largest text that passes and the next one that is refused. Large records are
 * freed on another thread, so whoever reads the heap counters has to wait for that first. Time
 * bounds are left out under a sanitizer, where they would mean little.
 */
#include "models/ResultsModel.h"
#include "platform/device/Analytics.h"
#include "platform/storage/HeldSecrets.h"
#include "platform/storage/LocaleManager.h"
#include "support/AppTest.h"
#include "support/ProcessorTimer.h"
#include "support/Sanitizer.h"
#include "support/SmallDisk.h"

#include <QDir>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// ASSERT_TRUE returns from the function it stands in, which is why this returns void. A failure
// here is reported, but the calling test runs on without the file. Missing parent folders are
// created, so "ru/strings.txt" can be written into an empty folder.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(QFileInfo(path).dir().mkpath(".") && file.open(QFile::WriteOnly));
    file.write(content);
}

} // namespace

TEST(Record, KeepsOrderAndIdentityAndRefusesWhatIsNotJson)
{
    // The id is 2^53 + 1, the first whole number that a double cannot hold: passed through one, it
    // would come back as 9007199254740992. The members are not in alphabetical order, so a reader
    // that sorted them would fail as well.
    const QByteArray json = R"({"z":[{"id":9007199254740993}],"a":"Київ \"x\"","n":null,"f":30.5,"t":true})";
    Record page = Record::parse(json);
    EXPECT_EQ(page.toJson(), json);

    // This is a handle to the record inside the page, not a copy. Adding a member to the page
    // afterwards must not detach it, and what is set through it must show up in the page.
    Record first = page["z"].at(0);
    page.set("added", 1);
    first.set("seen", true);
    EXPECT_TRUE(page["z"].at(0).isSameAs(first));
    EXPECT_TRUE(page["z"].at(0)["seen"].isTruthy());
    // Looking into a member that does not exist, and then into an item of that, ends in an empty
    // text and not in a failure, so callers may chain look-ups without checking each step.
    EXPECT_EQ(page["a"]["absent"].at(3).text(), "");

    // In turn: no text, another format, something behind a complete value, a byte that never
    // occurs in UTF-8, and well-formed lists nested 100,000 deep. The last is refused for its
    // depth alone; a reader that recursed without a limit would run out of stack.
    for (const QByteArray& bad : {QByteArray(), QByteArray("<html>"), QByteArray("{} x"), QByteArray("\"\xff\""),
                                  QByteArray(100'000, '[') + QByteArray(100'000, ']')})
        EXPECT_FALSE(Record::tryParse(bad)) << bad.left(20).toStdString();
}

TEST(Record, ALargeAnswerIsReleasedOffTheThreadThatDropsIt)
{
    // Each repeated object brings its own comma, so the closing "{}" is needed to keep the list
    // valid. It holds 100,001 records.
    const QByteArray json =
        '[' + QByteArray(R"({"id":1,"images":[{"url":"/photos/1.jpg"}]},)").repeated(100'000) + "{}]";
    ProcessorTimer timer;
    Record page = Record::parse(json);
    const qint64 reading = timer.nsecsElapsed();

    // Freeing it here would take about a third of what reading it took.
    timer.restart();
    // Assigning an empty record drops the last handle to the large one. The thread that does so
    // may spend at most a fiftieth of the reading time on it.
    page = {};
    if (!IS_SANITIZED) {
        EXPECT_LT(timer.nsecsElapsed(), reading / 50);
    }
    // The release goes on behind this test. Waiting for it keeps it from running into the next
    // one, which reads the heap counters.
    while (Record::isReleasing())
        QThread::msleep(1);
}

TEST(Record, ReadingCountsWhatTheRecordsTakeAndStopsAtTheBudget)
{
    // The last item is added without a comma: listOf("0", 3) gives [0,0,0].
    const auto listOf = [](const QByteArray& item, int count = 20'000) {
        return '[' + (item + ',').repeated(count - 1) + item + ']';
    };
    // Sums the bytes in ordinary chunks and those in blocks mapped on their own, as malloc moves
    // large requests to the latter. Pending releases are waited for first; counted as still in
    // use, they would make the next difference too small.
    const auto inUse = [] {
        while (Record::isReleasing())
            QThread::msleep(1);
        const struct mallinfo2 now = mallinfo2();
        return now.uordblks + now.hblkhd;
    };
    const QByteArray photos =
        '[' + QByteArray(R"({"id":1,"caption":"Вид","url":"/photos/1.jpg"},)").repeated(9) + "{}]";
    // 99 lists stay readable on their own and also as items of listOf, which adds one more level
    // and makes it 100.
    const QByteArray deep = QByteArray(99, '[') + QByteArray(99, ']');
    double worst = 0;
    // These shapes differ in how much memory a byte of text turns into: tiny values, empty
    // containers, short and long keys, full objects, deep nesting and long texts. The single
    // values at the end have next to no text over which a fixed cost could spread.
    for (const QByteArray& json :
         {listOf("0"), listOf("{}"), listOf("[]"), listOf(R"("")"), listOf(R"("ab")"), listOf("true"), listOf("[[0]]"),
          listOf(R"({"a":0})"), listOf(R"({"a long key past the small buffer":0})"),
          listOf('{' + QByteArray(R"("a":0,)").repeated(Record::MAX_MEMBERS - 1) + R"("a":0})", 20), listOf(deep, 1000),
          listOf(R"({"description":")" + QString(1000, u'ж').toUtf8() + R"(","images":)" + photos + '}', 1000), deep,
          QByteArray("0"), QByteArray("[[0]]")}) {
        SCOPED_TRACE(json.left(40).toStdString());
        const std::size_t before = inUse();
        // The budget is lifted here to learn the cost of the text. That cost then serves as the
        // budget in the checks below.
        Reading reading = Record::read(json, {.budget = SIZE_MAX});
        const std::size_t kept = inUse() - before;
        ASSERT_TRUE(reading.value);
        const auto size = static_cast<std::size_t>(json.size());
        // Never less than what stays allocated, and never more than its size allows.
        EXPECT_GE(reading.cost, kept);
        EXPECT_LE(reading.cost, Record::MAX_COST_PER_BYTE * size + Record::MAX_FIXED_COST);
        worst = std::max(worst, static_cast<double>(reading.cost) / static_cast<double>(size));

        reading.value.reset();
        // A budget one below the cost must refuse the text and hand out no value. Nothing lies
        // below a cost of 0, so such a text skips this step.
        if (reading.cost > 0) {
            const Reading over = Record::read(json, {.budget = reading.cost - 1});
            EXPECT_EQ(over.outcome, Reading::Outcome::TooLarge);
            EXPECT_FALSE(over.value);
        }
        // The budget is inclusive: exactly the cost is enough.
        EXPECT_EQ(Record::read(json, {.budget = reading.cost}).outcome, Reading::Outcome::Read);
    }
    // The bound is tight, so that answers that are read side by side are not kept waiting for nothing.
    EXPECT_GT(worst, 0.9 * Record::MAX_COST_PER_BYTE);

    // However little each takes, an object's keys are bounded, as a list's depth is.
    const auto objectOf = [](qsizetype keys) { return '{' + QByteArray(R"("a":0,)").repeated(keys - 1) + R"("a":0})"; };
    // The keys are all "a", so a repeated key counts towards the limit just as a new one does.
    EXPECT_EQ(Record::read(objectOf(Record::MAX_MEMBERS)).outcome, Reading::Outcome::Read);
    EXPECT_EQ(Record::read(objectOf(Record::MAX_MEMBERS + 1)).outcome, Reading::Outcome::TooLarge);
    // So is the length of a text or a key, counted in bytes once unescaped.
    for (const char* shape : {R"(["%1"])", R"({"%1":0})"}) {
        // Each unit comes to two bytes once decoded, though it takes two, two and six bytes in the
        // text. A reader that counted the escaped form would refuse the third far too early.
        for (const auto& [unit, decoded] :
             {std::pair(QByteArray("aa"), 2), {QString(u'ж').toUtf8(), 2}, {QByteArray(R"(\u0436)"), 2}}) {
            const auto textOf = [&](std::size_t bytes) {
                // Repeats the unit bytes / 2 times, so 10 bytes take five units. That is also why
                // the refused length lies two bytes above the limit and not one.
                return QString(shape).arg(unit.repeated(static_cast<qsizetype>(bytes) / decoded)).toUtf8();
            };
            EXPECT_EQ(Record::read(textOf(Record::MAX_TEXT_BYTES)).outcome, Reading::Outcome::Read);
            EXPECT_EQ(Record::read(textOf(Record::MAX_TEXT_BYTES + 2)).outcome, Reading::Outcome::TooLarge);
        }
    }

    // About 60 MB of empty objects, three bytes each with their comma, which exceed the default
    // budget. tryParse reports that by giving no value, parse by throwing.
    const QByteArray tooMany = listOf("{}", 20'000'000);
    EXPECT_FALSE(Record::tryParse(tooMany));
    EXPECT_THROW(Record::parse(tooMany), JsonError);
}

TEST(Record, AReadingThatIsCancelledStopsAtOnce)
{
    const QByteArray json = '[' + QByteArray("0,").repeated(1'000'000) + "0]";
    std::atomic_bool cancelled = false;
    ProcessorTimer timer;
    // The flag is passed here too, so the time that serves as the yardstick includes looking at
    // it.
    const Reading whole = Record::read(json, {.cancelled = &cancelled});
    const qint64 reading = timer.nsecsElapsed();
    ASSERT_TRUE(whole.value);

    cancelled = true;
    timer.restart();
    // The flag is set before the reading starts, so a reader that looked at it only at the end
    // would give the right outcome and still miss the time bound.
    const Reading stopped = Record::read(json, {.cancelled = &cancelled});
    EXPECT_EQ(stopped.outcome, Reading::Outcome::Cancelled);
    if (!IS_SANITIZED) {
        EXPECT_LT(timer.nsecsElapsed(), reading / 100);
    }
}

TEST(ResultsModel, ATextThatIsNotJsonSpoilsNoPage)
{
    ResultsModel results;
    results.setResultsString(R"({"count":1})");
    results.setNextPageResultString(R"({"count":2})");

    EXPECT_THROW(results.setResultsString("<html>"), JsonError);
    EXPECT_THROW(results.setNextPageResultString("<html>"), JsonError);
    // Both records are joined into one text: the current page still has its count of 1, and the
    // next page comes out as an empty object.
    EXPECT_EQ(results.resultsObject.toJson() + results.nextResultsObject.toJson(), R"({"count":1}{})");
}

TEST(Analytics, TheLogStaysUnderItsCapAndHoldsNoKey)
{
    const QTemporaryDir temporary;
    ManualClock clock;
    Analytics analytics(DataFolder(temporary.path()), clock);
    analytics.start("id", "secret-key", "1.0");
    QFile log(analytics.filePath());
    ASSERT_TRUE(log.open(QFile::ReadOnly));
    // The key has been handed to start() by now, so this looks at what start() itself has written.
    EXPECT_FALSE(log.readAll().contains("secret-key"));

    // Two million characters in all, one line of 10,000 at a time.
    for (int i = 0; i < 200; ++i)
        analytics.logError(QString(10'000, 'x'));

    qint64 total = 0;
    for (const QFileInfo& file : QDir(temporary.path()).entryInfoList(QDir::Files))
        total += file.size();
    // Two files may remain, the current log and an older one. Each may pass the cap by the line
    // that was being added, and 11,000 leaves room for its 10,000 characters and what is written
    // around them.
    EXPECT_LT(total, 2 * (Analytics::MAX_FILE_BYTES + 11'000));
}

TEST(Analytics, ALineIsAddedWholeOrNotAtAllAndOnlyToAFile)
{
    const QTemporaryDir temporary;
    const SmallDisk disk(temporary.path(), 64);
    if (!disk.isMounted())
        GTEST_SKIP() << "Mounting a file system takes a privilege that this run lacks.";
    ManualClock clock;
    // Created before the pipe, because it names the path at which the pipe has to lie. The file is
    // opened in start(), which must find the pipe there and move it aside to ".damaged".
    Analytics analytics(DataFolder(temporary.path()), clock);
    // Opened for writing as a file, a pipe waits for a reader for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(analytics.filePath()).constData(), 0600), 0);
    analytics.start("id", "", "1.0");
    EXPECT_TRUE(QFileInfo(analytics.filePath() + ".damaged").exists());

    // Lines that fill the disk, the last of them only in part.
    for (int line = 0; line < 20; ++line)
        analytics.logError(QString(5000, 'x'));
    QFile log(analytics.filePath());
    ASSERT_TRUE(log.open(QFile::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Twenty complete lines would split into at least 21 pieces, as the last line end leaves an
    // empty one behind it. Fewer show that the disk did fill up.
    EXPECT_LT(lines.size(), 21);
    // An empty last piece means that the file ends with a line end, so no half line was left
    // behind.
    EXPECT_EQ(lines.back(), "");
    for (const QByteArray& line : lines.sliced(0, lines.size() - 1))
        EXPECT_TRUE(Record::tryParse(line)) << line.left(60).toStdString();
}

TEST(Analytics, AddsToNoFileOutsideItsFolderAndKeepsItsCapWhateverLiesThere)
{
    const QTemporaryDir temporary;
    const QString outside = temporary.filePath("outside");
    const DataFolder folder(temporary.filePath("data"));
    ASSERT_TRUE(folder.prepare());
    const QString log = folder.filePath("analytics.log");
    // Each case builds what lies in the log's place and tells whether that worked, so that a
    // failed preparation is not taken for a result.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases{
        {"a link to a file elsewhere",
         [&] { return QFile(outside).open(QFile::WriteOnly) && QFile::link(outside, log); }},
        {"a link to nothing", [&] { return QFile::link(outside, log); }},
        {"a full log beside a folder in the older one's place",
         [&] {
             QFile full(log);
             // The older log's place is taken by a folder that is not empty, which a plain rename
             // cannot replace. The full log therefore has no easy way out, and its cap must hold
             // all the same.
             return QDir().mkpath(log + ".1/inside") && full.open(QFile::WriteOnly) &&
                    full.resize(Analytics::MAX_FILE_BYTES);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Folder and outside file are both cleared for each case. The second one depends on it:
        // its link has to point to a file that does not exist.
        QDir(folder.path()).removeRecursively();
        QFile::remove(outside);
        ASSERT_TRUE(folder.prepare() && make());
        // A missing file reads as "none" and an empty one as "", so a file created through the
        // dangling link would be noticed even if nothing had been written to it.
        const auto outsideContent = [&] {
            QFile file(outside);
            return file.open(QFile::ReadOnly) ? file.readAll() : "none";
        };
        const QByteArray before = outsideContent();
        ManualClock clock;
        Analytics analytics(folder, clock);
        analytics.start("id", "", "1.0");
        for (int i = 0; i < 40; ++i)
            analytics.logError(QString(10'000, 'x'));

        EXPECT_EQ(outsideContent(), before);
        EXPECT_TRUE(QFileInfo(log).isFile() && !QFileInfo(log).isSymLink());
        EXPECT_LT(QFileInfo(log).size(), Analytics::MAX_FILE_BYTES + 11'000);
    }
}

TEST(LocaleManager, ParsesBundlesAndFallsBackAlongTheChain)
{
    const QTemporaryDir folder;
    // The value of B is unescaped before it is trimmed: " x\ny\n " loses its spaces and its final
    // line break and becomes "x\ny". C ends at its second sign and gives "1", the later A replaces
    // the earlier one, and "#D" is a key like others, not a remark.
    writeFile(folder.filePath("ru/strings.txt"), "A=один\r\nB= x\\ny\\n \nC=1=2\nno sign\n\nA=два\n#D=d");
    writeFile(folder.filePath("en/strings.txt"), "A=one\nE=only here");
    ManualClock clock;
    ListenerSet owner;
    LocaleManager locales;
    // The order here decides which text wins, not the order in which the bundles are asked for
    // below. A is found under "ru"; E is in neither of the first two and comes from "en".
    locales.localeChain = {"ru", "de", "en"};
    // Starts without a value, so a callback that was never called differs from one that reported
    // false.
    std::optional<bool> allLoaded;
    locales.addRequiredBundles(owner, clock, folder.path(), {{"en", "strings"}, {"de", "strings"}, {"ru", "strings"}},
                               [&](bool loaded) { allLoaded = loaded; });
    clock.advance(10ms);

    // The "de" bundle has no file, which makes the whole request count as incomplete. The bundles
    // that were found are used nevertheless.
    EXPECT_EQ(allLoaded, false);
    for (const auto& [key, text] :
         {std::pair("A", "два"), {"B", "x\ny"}, {"C", "1"}, {"#D", "d"}, {"E", "only here"}, {"no sign", ""}})
        EXPECT_EQ(locales.getString("strings", key), text);
}

TEST(Bundles, BothHoldTheSameKeys)
{
    const auto keys = [](const QString& locale) {
        QFile file(Settings::fromEnvironment().applicationDirectory + "/locale/" + locale + "/strings.txt");
        std::set<std::string> found;
        // A file that does not open counts as being at its end, so it gives an empty set.
        for (file.open(QFile::ReadOnly); !file.atEnd();)
            found.insert(file.readLine().split('=').first().toStdString());
        return found;
    };
    auto russian = keys("fr_FR");
    russian.insert("OK");
    // Guards the comparison below: if neither file could be read, the sets would hold next to
    // nothing and say little. One key is the "OK" just added, so at least one more must come from
    // the file.
    EXPECT_GT(russian.size(), 1U);
    EXPECT_EQ(russian, keys("en_US"));
}

TEST(Record, MembersNotKeptAreSkippedWhateverTheyHoldAndCostNothing)
{
    const MemberNames kept{"id", "results"};
    const QByteArray sound = R"({"results":[{"id":1},{"id":2}]})";
    const Reading alone = Record::read(sound, {.kept = &kept});
    ASSERT_EQ(alone.outcome, Reading::Outcome::Read);
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    QByteArray wide = "{";
    for (int key = 0; key < 5'000; ++key)
        wide += "\"id" + QByteArray::number(key) + R"(":{"id":1},)";
    // Replaces the comma behind the last member, which closes the object.
    wide.back() = '}';
    // The flag tells whether the text is refused when everything is kept: for its length, its
    // depth or its number of keys. The fourth value holds members with kept names, which must not
    // surface, as the member around them is skipped.
    const std::vector<std::pair<QByteArray, bool>> cases{
        {'"' + QByteArray(2 * Record::MAX_TEXT_BYTES, 'x') + '"', true},
        {deep, true},
        {wide, true},
        {R"({"results":[{"id":{"results":[]}}]})", false},
        {"null", false},
    };
    for (const auto& [unread, failsWhenKept] : cases) {
        SCOPED_TRACE(unread.left(40).toStdString());
        // In front of a member that is kept, behind it, and inside a record.
        const QByteArray json =
            R"({"seo":)" + unread + R"(,"results":[{"id":1,"seo":)" + unread + R"(},{"id":2}],"seo2":)" + unread + "}";
        const Reading reading = Record::read(json, {.kept = &kept});
        ASSERT_EQ(reading.outcome, Reading::Outcome::Read);
        EXPECT_EQ(reading.value.value_or(Record()).toJson(), sound);
        // Equal to the cost of the same records without the skipped members, so what is passed
        // over does not use up the budget either.
        EXPECT_EQ(reading.cost, alone.cost);
        EXPECT_EQ(Record::read(json).outcome != Reading::Outcome::Read, failsWhenKept);
    }
    // What is kept stays bounded.
    const QByteArray longId = R"({"id":")" + QByteArray(Record::MAX_TEXT_BYTES + 1, 'x') + "\"}";
    EXPECT_EQ(Record::read(longId, {.kept = &kept}).outcome, Reading::Outcome::TooLarge);
}

TEST(HeldSecrets, AsksNothingUntilOpenedThenAllInOrderAndAnswersOnlyOwnersThatRemain)
{
    using Outcome = SecretStore::Outcome;
    // Answers at once, as it is asked.
    class Recorder final : public SecretStore {
    public:
        void read(ListenerSet&, const QString& key, OnRead onRead) override
        {
            asked << "read " + key;
            onRead(Outcome::Done, "secret");
        }
        void write(ListenerSet&, const QString& key, const QString& secret, OnDone onDone) override
        {
            asked << "write " + key + "=" + secret;
            onDone(Outcome::Done);
        }
        void remove(ListenerSet&, const QString& key, OnDone onDone) override
        {
            asked << "remove " + key;
            onDone(Outcome::Done);
        }
        bool isBusy() const override { return false; }
        QStringList asked;
    } keyring;

    QStringList answered;
    ListenerSet owner;
    {
        HeldSecrets held(keyring);
        // Nothing reaches the keyring yet. The request waits in the store until open().
        held.write(owner, "token", "a", [&](Outcome) { answered << "written"; });
        {
            // This owner ends while its request still waits. The removal is carried out all the
            // same, but its answer goes to nobody, which is why "removed" is absent from the
            // answers below.
            ListenerSet ended;
            held.remove(ended, "old", [&](Outcome) { answered << "removed"; });
        }
        held.read(owner, "token", [&](Outcome, const QString& secret) { answered << "read " + secret; });
        EXPECT_TRUE(keyring.asked.isEmpty());
        EXPECT_TRUE(held.isBusy());

        held.open();
        EXPECT_EQ(keyring.asked, QStringList({"write token=a", "remove old", "read token"}));
        EXPECT_EQ(answered, QStringList({"written", "read secret"}));
        EXPECT_FALSE(held.isBusy());
        // Once opened, the store passes a request straight on, so the fourth entry is there right
        // after the call.
        held.remove(owner, "token", [&](Outcome) { answered << "removed"; });
        EXPECT_EQ(keyring.asked.size(), 4);
    }
    // A store that ends unopened still carries out what waits.
    {
        HeldSecrets held(keyring);
        // The callback does nothing, as the request is carried out only while the store is being
        // destroyed. The keyring has to outlive the store for that.
        held.write(owner, "token", "b", [](Outcome) {});
    }
    EXPECT_EQ(keyring.asked.last(), "write token=b");
}
