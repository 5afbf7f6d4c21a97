/*
 * Checks how a store of records reaches its file and what is left after damage, a full disk or a
 * kill. A change is set, flushed and written in the background; the state of those writes is
 * shared by all stores of the process, so each test must see its writes end before it reads the
 * file or hands over to the next. Work that might hang or must be killed runs in a forked child,
 * and the parent judges its exit status and the files. The last test covers the slicing of records
 * into JSON on its own.
 */
#include "platform/storage/DeviceStore.h"
#include "platform/storage/SlicedJson.h"
#include "platform/storage/StoreFile.h"
#include "support/Files.h"
#include "support/Logged.h"
#include "support/Patience.h"
#include "support/Sanitizer.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

bool writeStore(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QFile::WriteOnly) && file.write(content) == content.size();
}

QByteArray joined(const SlicedJson::Pieces& pieces)
{
    QByteArray whole;
    for (const QByteArray& piece : pieces)
        whole += piece;
    return whole;
}

// Handles events while it waits, for at most the common patience. A failed ASSERT leaves only this
// function: the test is marked as failed but goes on.
void waitForWrites()
{
    const QDeadlineTimer deadline(PATIENCE);
    while (DeviceStore::isWriting() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::usleep(100);
    }
    ASSERT_FALSE(DeviceStore::isWriting());
}

// Returns only once the write has ended, so callers can look at the file at once.
void store(const DataFolder& folder, const Record& value)
{
    DeviceStore store(folder, "s");
    store.set("key", value);
    store.flush();
    waitForWrites();
}

/// Runs the work in a process of its own, which is killed if it takes more than seconds or gigabytes.
int statusOfChild(const std::function<int()>& work)
{
    // The status is returned raw, so callers must take it apart with WIFEXITED and the like. The
    // work's own result is the exit code, 2 means an exception, and a kill shows as a signal.
    const pid_t child = fork();
    if (child == 0) {
        // 4 GiB. Sanitizers reserve far more memory than they use, so the limit is left out with
        // them.
        const rlimit memory{4ULL << 30, 4ULL << 30};
        if (!IS_SANITIZED)
            setrlimit(RLIMIT_DATA, &memory);
        // SIGALRM ends the process by default, even while it is blocked in opening a pipe.
        alarm(PATIENCE_SECONDS);
        // Nothing may go back into the test's own frames.
        try {
            // _exit runs no destructors and no exit handlers, so the child cannot delete the
            // parent's temporary folder.
            _exit(work());
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// One way to spoil the store's file. The function returns whether the damage could be made;
// readOnly asks for a disk that is made read-only afterwards, so that the file cannot be moved
// aside.
struct Damage {
    const char* name;
    std::function<bool(const QString& path)> make;
    bool readOnly = false;
};

// Opening a pipe for reading waits for a writer that never comes, and /dev/zero has no end. A
// store that simply opened and read its path would hang or run out of memory on these.
const std::vector<Damage> DAMAGES{
    {"a pipe", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
    {"a link to an endless device", [](const QString& path) { return QFile::link("/dev/zero", path); }},
    {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
    {"a file beyond the bound",
     [](const QString& path) {
         // The text alone is as long as the bound, and the key, quotes and braces around it add 10
         // bytes more.
         return writeStore(path, "{\"key\":\"" + QByteArray(DeviceStore::MAX_BYTES, 'p') + "\"}");
     }},
    {"a cut text", [](const QString& path) { return writeStore(path, R"({"key":"val)"); }},
    {"a list", [](const QString& path) { return writeStore(path, "[1]"); }},
    {"an empty file", [](const QString& path) { return writeStore(path, ""); }},
    {"a pipe where nothing can be renamed",
     [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, true},
};

} // namespace

TEST(DeviceStore, IsPrivateAndLeavesAFolderAsTheUserMadeIt)
{
    const QTemporaryDir temporary;
    const DataFolder missing(temporary.filePath("made/data"));
    store(missing, "value");
    EXPECT_EQ(DeviceStore(missing, "s")["key"].text(), "value");
    EXPECT_EQ(modeOf(missing.path()) & 07777, 0700);
    EXPECT_EQ(modeOf(missing.filePath("s.json")) & 07777, 0600);

    // A folder that exists keeps the mode it has, unlike the missing one above, which is made with
    // 0700. With 0500 the write itself may fail, so only the mode is checked.
    for (const mode_t chosen : {0500, 0750, 0755}) {
        const DataFolder folder(temporary.filePath(QString::number(chosen, 8)));
        ASSERT_TRUE(QDir().mkpath(folder.path()) && chmod(QFile::encodeName(folder.path()).constData(), chosen) == 0);
        store(folder, "value");
        EXPECT_EQ(modeOf(folder.path()) & 07777, chosen);
    }
}

TEST(DeviceStore, ADamagedStoreIsSetAsideWithoutWaitingOnItOrReadingIt)
{
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        const QTemporaryDir temporary;
        const DataFolder folder(temporary.filePath("data"));
        std::optional<SmallDisk> disk;
        // The disk is mounted before the damage is made, so that the damage lies on it. Without
        // the privilege only this case is left out.
        if (damage.readOnly && !disk.emplace(folder.path(), 64).isMounted()) {
            std::cout << "Mounting a file system takes a privilege that this run lacks.\n";
            continue;
        }
        QDir().mkpath(folder.path());
        const QString path = folder.filePath("s.json");
        ASSERT_TRUE(damage.make(path));
        // Only the type bits, such as pipe or folder: they show later that the same thing was
        // moved and not a new file made.
        const mode_t kind = modeOf(path) & S_IFMT;
        ASSERT_TRUE(!disk || disk->makeReadOnly());

        // In a child, because a store that waits on a pipe would otherwise hang the whole run.
        const int status = statusOfChild([&] { return DeviceStore(folder, "s")["key"].isNull() ? 0 : 1; });
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "The store was waited on, read or kept: " << status;
            continue;
        }
        // Nothing can be renamed here, so the damage stays where it is, and the store has still
        // opened as empty.
        if (damage.readOnly) {
            EXPECT_EQ(modeOf(path) & S_IFMT, kind);
            continue;
        }
        EXPECT_EQ(modeOf(path), 0);
        EXPECT_EQ(modeOf(path + ".damaged") & S_IFMT, kind);

        // A second damaged store is set aside beside the first.
        ASSERT_TRUE(damage.make(path));
        EXPECT_TRUE(DeviceStore(folder, "s")["key"].isNull());
        EXPECT_EQ(modeOf(path + ".damaged") & S_IFMT, kind);
        EXPECT_EQ(modeOf(path + ".damaged2") & S_IFMT, kind);
        store(folder, "fresh");
        EXPECT_EQ(DeviceStore(folder, "s")["key"].text(), "fresh");
    }
}

TEST(DeviceStore, AStoreDamagedOnceMoreThanItsNamesAsideHoldStaysInUse)
{
    const QTemporaryDir temporary;
    const DataFolder folder(temporary.path());
    const QString path = folder.filePath("s.json");
    ASSERT_TRUE(writeStore(path + ".damaged", "first"));
    // With the plain name and the numbers 2 to 1000, all 1,000 names aside are taken.
    for (int older = 2; older <= 1000; ++older)
        ASSERT_TRUE(writeStore(path + ".damaged" + QString::number(older), "older"));
    ASSERT_TRUE(writeStore(path, "newest damage"));

    store(folder, "new");
    EXPECT_EQ(DeviceStore(folder, "s")["key"].text(), "new");
    EXPECT_EQ(contentOf(path + ".damaged"), "first");
    // With no name free, the last one is used again: the newest damage replaces what lay there,
    // and the first stays. The folder then holds 1,000 files set aside and the store, 1,001 in
    // all.
    EXPECT_EQ(contentOf(path + ".damaged1000"), "newest damage");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1001);
}

/// A store's folder on a file system of its own, of 64 KB, which a test can fill.
class StoreOnASmallDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running.
        if (!disk.isMounted())
            GTEST_SKIP() << "Mounting a file system takes a privilege that this run lacks.";
    }

    // The order counts: the disk is mounted on a folder inside the temporary one, and members end
    // in reverse, so it goes before the folder that holds it.
    const QTemporaryDir temporary;
    const DataFolder folder{temporary.filePath("data")};
    const SmallDisk disk{folder.path(), 64};
    const QString path = folder.filePath("s.json");
};

TEST_F(StoreOnASmallDisk, AWriteThatFailsKeepsTheOldFileAndTheNextChangeTriesAgain)
{
    store(folder, "old");
    const QByteArray old = contentOf(path);

    const Logged logged;
    // The old file is already on the disk, and the filler takes the room that a new one needs.
    disk.fill("filler");
    DeviceStore store(folder, "s");
    store.set("key", QString(10'000, 'n'));
    store.flush();
    waitForWrites();
    EXPECT_EQ(contentOf(path), old);
    EXPECT_THAT(logged.holding("Cannot write " + path), testing::SizeIs(1));
    // Hidden files are listed too, so a half-written file left behind would show.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), testing::ElementsAre("filler", "s.json"));

    QFile::remove(folder.filePath("filler"));
    store.set("key", "new");
    store.flush();
    waitForWrites();
    EXPECT_EQ(DeviceStore(folder, "s")["key"].text(), "new");
}

TEST_F(StoreOnASmallDisk, AWriteThatStillFailsAtTheEndSaysWhichChangeIsLost)
{
    disk.fill("filler");
    {
        DeviceStore store(folder, "s");
        store.set("key", QString(10'000, 'n'));
        store.flush();
        waitForWrites();
    }
    // Begins after the failed write, so only what finishWrites() reports is counted.
    const Logged logged;
    DeviceStore::finishWrites(5s);
    EXPECT_THAT(logged.holding("The last change of " + path + " is lost"), testing::SizeIs(1));
    // With room again, a write still pending can end before the disk goes away and the next test
    // starts.
    QFile::remove(folder.filePath("filler"));
    DeviceStore::finishWrites(5s);
}

TEST_F(StoreOnASmallDisk, AWriteThatFailedLandsOnceTheDiskHasRoomThoughNothingChanges)
{
    // Freed while the application goes on, or just before it ends.
    for (const bool whileRunning : {true, false}) {
        SCOPED_TRACE(whileRunning ? "while running" : "before the end");
        store(folder, "old");
        disk.fill("filler");
        {
            DeviceStore store(folder, "s");
            store.set("key", QString(10'000, 'n'));
            store.flush();
            waitForWrites();
            ASSERT_EQ(DeviceStore(folder, "s")["key"].text(), "old");
            QFile::remove(folder.filePath("filler"));
            if (whileRunning) {
                const QDeadlineTimer deadline(PATIENCE);
                // Sleeps without handling events, so the write must land without help from this
                // thread. The old file has 13 bytes, so 10,000 or more means the new one.
                while (contentOf(path).size() < 10'000 && !deadline.hasExpired())
                    QThread::msleep(10);
            }
        }
        DeviceStore::finishWrites(PATIENCE);
        EXPECT_EQ(DeviceStore(folder, "s")["key"].text().size(), 10'000);
    }
}

TEST(DeviceStore, AKillWhileReplacingLeavesTheOldFileWhole)
{
    const QTemporaryDir temporary;
    const DataFolder folder(temporary.path());
    const QString path = folder.filePath("s.json");
    store(folder, "old");

    const int status = statusOfChild([&] {
        // The kernel kills the process at the write that passes this size.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The handler turns the signal into SIGKILL, which cannot be caught, so the process has no
        // chance to tidy up what it had written.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        StoreFile::replace(folder.path(), path, {QByteArray(100'000, 'x')});
        return 0;
    });
    // A child that got to its return would have exited normally, so this proves that the kill came
    // during the write.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(DeviceStore(folder, "s")["key"].text(), "old");
    // What the killed write left is gone once the store is read again.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), testing::ElementsAre("s.json"));
}

TEST(DeviceStore, AStoreOpenedByAnotherProcessLeavesItsWritesUnderWayWhole)
{
    const QTemporaryDir temporary;
    const DataFolder folder(temporary.path());
    const QString path = folder.filePath("s.json");
    // A megabyte, in texts no longer than an answer's.
    const QByteArray piece = '"' + QByteArray(64 << 10, 'x') + '"';
    // 15 texts with commas and one without make a list of 16, each of 65,536 characters between
    // quotes.
    const std::vector<QByteArray> text{R"({"key":[)", (piece + ',').repeated(15), piece, "]}"};
    // The other process writes the store again and again while this one opens it, as a second start would.
    const pid_t writer = fork();
    if (writer == 0) {
        alarm(PATIENCE_SECONDS);
        int failures = 0;
        // An empty result from replace() means success. The count is at most 100, which fits in an
        // exit code.
        for (int write = 0; write < 100; ++write)
            failures += StoreFile::replace(folder.path(), path, text).isEmpty() ? 0 : 1;
        _exit(std::min(failures, 100));
    }
    int status = 0;
    int opened = 0;
    // WNOHANG gives 0 while the writer lives, so stores are opened until it ends. Opening clears
    // what a killed write left, and must not take the file of a live writer for that.
    while (waitpid(writer, &status, WNOHANG) == 0) {
        const DeviceStore store(folder, "s");
        ++opened;
    }
    ASSERT_GT(opened, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writes that failed: " << WEXITSTATUS(status);
    EXPECT_EQ(DeviceStore(folder, "s")["key"].size(), 16);
}

TEST(DeviceStore, AFlushUnderWayIsFinishedWhenTheStoreEnds)
{
    const QTemporaryDir temporary;
    const DataFolder folder(temporary.path());
    {
        DeviceStore store(folder, "s");
        store.set("key", QString(1'000'000, 'x'));
        // The store ends right after this, without a wait, so finishWrites() has to see the write
        // through.
        store.flush();
    }
    DeviceStore::finishWrites(PATIENCE);
    // 1,000,000 characters and the 10 of {"key":""} around them.
    EXPECT_EQ(contentOf(folder.filePath("s.json")).size(), 1'000'010);
}

TEST(SlicedJson, WritesWhatToJsonWritesThoughTheRecordsChangeBetweenSlices)
{
    Record deep = Record::list();
    for (int level = 0; level < 500; ++level)
        deep = Record::list({deep, level});
    // A pair of surrogates lies across the border of two pieces of a long text.
    const QString longText = QString(16'383, u'я') + QString::fromUtf8("😀\t\"\\\x01") + QString(20'000, 'x');
    // The first number is 2^53 + 1, which a double cannot hold. The others bring escapes, empty
    // values, a long key and deep nesting.
    const std::vector<Record> records{
        Record::parse(R"({"z":[{"id":9007199254740993}],"a":"Київ \"x\"","n":null,"f":30.5,"t":true,"g":-0.0,)"
                      R"("e":1e300,"d":2.0,"c":"\u0001\u001f\b\f\n\r\t/\u007f","o":{},"l":[]})"),
        Record::object({{std::string(20'000, 'k'), Record::list({longText, "short"})}, {"after", 1}}),
        deep,
    };
    for (const Record& record : records) {
        SlicedJson json(record);
        // A budget of zero makes each call stop as soon as it can, so the work is broken off in as
        // many places as possible.
        while (!json.resume(0ns)) {
        }
        EXPECT_EQ(joined(json.take()), record.toJson());
    }

    Record::Items many(100'000, Record("item"));
    Record changing = Record::object({{"list", Record::list(std::move(many))}});
    SlicedJson json(changing);
    EXPECT_FALSE(json.resume(0ns));
    // The first item changes after the first slice, and the expected text is taken from the
    // changed record. A result with the old item would therefore fail.
    changing["list"].editItems().front() = "changed";
    while (!json.resume(0ns)) {
    }
    EXPECT_EQ(joined(json.take()), changing.toJson());
}
