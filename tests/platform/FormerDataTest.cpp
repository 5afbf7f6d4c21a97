/*
 * Checks the move of the application's files from a former folder to the current one, when it is
 * killed, blocked or meets things that are not its own. A child or an obstacle cuts the move
 * short, and a further call to moveFormerData() stands for the next start, which has to finish the
 * work. The call returns the folder that the data is to be read from, so the tests compare that
 * folder with the contents of both. Files gather in a folder named after the current one with
 * ".moving" added, which is where the obstacles are put.
 */
#include "platform/storage/FormerData.h"
#include "support/Files.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList NAMES{"savedUser.json", "recentSearches.json", "analytics.log"};
// More than 300,000 bytes, so that a copy takes a while and a kill or a full disk can catch it
// midway.
const QByteArray SIGN_IN = R"({"isLoggedIn":true,"userInformation":{"token":")" + QByteArray(300'000, 't') + "\"}}";
const QByteArray SEARCHES = R"({"searchesString":"центр|парк"})";

// Makes the folder as well. The mode is 0600 unless another is given.
bool write(const QString& path, const QByteArray& content,
           QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    return QFileInfo(path).dir().mkpath(".") && file.open(QFile::WriteOnly) && file.write(content) == content.size() &&
           file.setPermissions(mode);
}

// An immutable file cannot be renamed or removed, even by its owner. The flags are read first so
// that only this one changes. The result is false where the file system does not know the flag or
// the privilege is lacking.
bool setImmutable(const QString& path, bool immutable)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    const bool done = file >= 0 && ::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                       ::ioctl(file, FS_IOC_SETFLAGS, &flags) == 0);
    if (file >= 0)
        ::close(file);
    return done;
}

/// A former folder and a data home, each a file system of its own where mounting is allowed, so that the move
/// copies.
struct TwoDisks {
    // Declared first and so destroyed last: the disks are mounted inside this folder and must be
    // gone before it is removed.
    QTemporaryDir temporary;
    QString former = temporary.filePath("former/domivo");
    QString home = temporary.filePath("home");
    QString current = home + "/app.domivo.Domivo";
    // Mounted on the parent of the former folder, so that the folder itself can be removed or
    // renamed on its own disk.
    SmallDisk formerDisk{temporary.filePath("former"), 2048};
    SmallDisk homeDisk{home, 2048};

    bool isMounted() const { return formerDisk.isMounted() && homeDisk.isMounted(); }
    bool fill() const
    {
        // The two files get different modes, 0600 and 0644, so that a copy which gives both the
        // same mode is noticed. The third name has no file, which the move has to put up with.
        return write(former + "/savedUser.json", SIGN_IN) &&
               write(former + "/recentSearches.json", SEARCHES,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
};

} // namespace

TEST(FormerData, AMoveCutShortAnywhereGoesOnAtTheNextStart)
{
    constexpr int FILES = 300;
    QStringList names;
    for (int file = 0; file < FILES; ++file)
        names.append("store" + QString::number(file) + ".json");
    // The kill comes 0 to 2,900 µs after the fork, in steps of 100 µs. With 300 files to move,
    // many of these moments can fall between two of them.
    for (int round = 0; round < 30; ++round) {
        const QTemporaryDir temporary;
        const QString former = temporary.filePath("domivo");
        const QString current = temporary.filePath("app.domivo.Domivo");
        for (const QString& name : names)
            ASSERT_TRUE(write(former + '/' + name, "{}"));
        // Killed at some moment of the move, from before it starts to after it ends.
        const pid_t mover = fork();
        // _exit skips the destructors; otherwise the child would delete the temporary folder that
        // the parent still needs.
        if (mover == 0) {
            moveFormerData(former, current, names);
            _exit(0);
        }
        ::usleep(static_cast<useconds_t>(round * 100));
        ::kill(mover, SIGKILL);
        ::waitpid(mover, nullptr, 0);

        // The second move must bring over the files that the first left, without losing those
        // already moved: all 300 in the new folder and none in the old.
        EXPECT_EQ(moveFormerData(former, current, names), current);
        EXPECT_EQ(QDir(current).entryList(QDir::Files).size(), FILES) << "killed after " << round * 100 << " µs";
        EXPECT_THAT(QDir(former).entryList(QDir::Files), testing::IsEmpty());
    }
}

TEST(FormerData, AcrossFileSystemsAKillAnywhereLeavesEveryFileWholeWithItsMode)
{
    // New disks for each round, with kills from 0 to 5,750 µs. A rename cannot cross file systems,
    // so each file is copied and the kill can come in the middle of one.
    for (int round = 0; round < 24; ++round) {
        const TwoDisks disks;
        if (!disks.isMounted())
            GTEST_SKIP() << "Mounting a file system takes a privilege that this run lacks.";
        ASSERT_TRUE(disks.fill());
        const pid_t mover = fork();
        if (mover == 0) {
            moveFormerData(disks.former, disks.current, NAMES);
            _exit(0);
        }
        ::usleep(static_cast<useconds_t>(round * 250));
        ::kill(mover, SIGKILL);
        ::waitpid(mover, nullptr, 0);

        SCOPED_TRACE(QString("killed after %1 µs").arg(round * 250).toStdString());
        const QString folder = moveFormerData(disks.former, disks.current, NAMES);
        EXPECT_EQ(folder, disks.current);
        EXPECT_EQ(contentOf(folder + "/savedUser.json"), SIGN_IN);
        EXPECT_EQ(contentOf(folder + "/recentSearches.json"), SEARCHES);
        EXPECT_EQ(modeOf(folder + "/savedUser.json") & 07777, 0600U);
        EXPECT_EQ(modeOf(folder + "/recentSearches.json") & 07777, 0644U);
        // Hidden files count too, so nothing half removed may stay behind.
        EXPECT_THAT(QDir(disks.former).entryList(QDir::Files | QDir::Hidden), testing::IsEmpty());
    }
}

TEST(FormerData, AMoveThatFailsLeavesTheDataWhereItIsReadAndGoesOnOnceItCan)
{
    struct Case {
        const char* name;
        std::function<bool(const TwoDisks&)> make;
        // Takes the obstacle away. For the file in the gathering folder's place there is nothing
        // to take away: it only checks that the file was set aside with its content.
        std::function<bool(const TwoDisks&)> lift;
    };
    const std::vector<Case> cases{
        {"a former folder that is read-only", [](const TwoDisks& disks) { return disks.formerDisk.makeReadOnly(); },
         [](const TwoDisks& disks) { return disks.formerDisk.makeWritable(); }},
        {"an immutable store",
         [](const TwoDisks& disks) { return setImmutable(disks.former + "/savedUser.json", true); },
         [](const TwoDisks& disks) { return setImmutable(disks.former + "/savedUser.json", false); }},
        {"a copy that the disk cuts short",
         [](const TwoDisks& disks) {
             // The copy starts but finds no room, as the sign-in alone needs about 300 KB.
             disks.homeDisk.fill("filler");
             return true;
         },
         [](const TwoDisks& disks) { return QFile::remove(disks.home + "/filler"); }},
        {"a file at the gathering folder's place",
         [](const TwoDisks& disks) { return write(disks.current + ".moving", "mine"); },
         [](const TwoDisks& disks) { return contentOf(disks.current + ".moving.damaged") == "mine"; }},
        {"a data home that is read-only", [](const TwoDisks& disks) { return disks.homeDisk.makeReadOnly(); },
         [](const TwoDisks& disks) { return disks.homeDisk.makeWritable(); }},
    };
    for (const auto& [name, make, lift] : cases) {
        SCOPED_TRACE(name);
        const TwoDisks disks;
        if (!disks.isMounted())
            GTEST_SKIP() << "Mounting a file system takes a privilege that this run lacks.";
        ASSERT_TRUE(disks.fill());
        // An obstacle that cannot be made here, such as a flag that the file system lacks, fails
        // its own case, and the others still run.
        if (!make(disks)) {
            ADD_FAILURE() << "could not be made here";
            continue;
        }
        // Each start reads the data where it lies whole, whatever became of the move.
        for (int start = 0; start < 2; ++start) {
            // Either folder may come back, as long as both files can be read whole from it. The
            // second start also meets what the first failed move left.
            const QString folder = moveFormerData(disks.former, disks.current, NAMES);
            EXPECT_EQ(contentOf(folder + "/savedUser.json"), SIGN_IN);
            EXPECT_EQ(contentOf(folder + "/recentSearches.json"), SEARCHES);
            // Once the new folder is in use, the gathering folder must be gone. It may remain only
            // while the data is still read from the former one.
            EXPECT_TRUE(folder == disks.former || !QFileInfo::exists(disks.current + ".moving"));
        }
        ASSERT_TRUE(lift(disks));
        EXPECT_EQ(moveFormerData(disks.former, disks.current, NAMES), disks.current);
        EXPECT_EQ(contentOf(disks.current + "/savedUser.json"), SIGN_IN);
        EXPECT_THAT(QDir(disks.former).entryList(QDir::Files | QDir::Hidden), testing::IsEmpty());
        // Exactly these two names, so neither partial copies nor other traces of the failed moves
        // are left.
        EXPECT_THAT(QDir(disks.current).entryList(QDir::Files | QDir::Hidden),
                    testing::UnorderedElementsAre("savedUser.json", "recentSearches.json"));
    }
}

TEST(FormerData, OnlyTheApplicationsOwnFilesMove)
{
    const QTemporaryDir temporary;
    const QString former = temporary.filePath("domivo");
    const QString current = temporary.filePath("app.domivo.Domivo");
    // A store's own name, the same with ".damaged", and that with a number are the application's.
    // Something like ".damaged-by-hand" is not.
    const QStringList own{"savedUser.json", "savedUser.json.damaged", "savedUser.json.damaged7", "analytics.log"};
    for (const QString& name : own)
        ASSERT_TRUE(write(former + '/' + name, name.toUtf8()));
    ASSERT_TRUE(write(former + "/notes.txt", "mine"));
    ASSERT_TRUE(write(former + "/analytics.log.damaged-by-hand", "mine"));
    // A link and a pipe under names that would otherwise move: the name is not enough, it has to
    // be a regular file.
    ASSERT_TRUE(QFile::link(former + "/notes.txt", former + "/recentSearches.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(former + "/recentSearches.json.damaged").constData(), 0600), 0);

    EXPECT_EQ(moveFormerData(former, current, NAMES), current);
    // QDir::System makes the listing show pipes, which would otherwise be left out unseen.
    EXPECT_THAT(QDir(current).entryList(QDir::Files | QDir::System | QDir::Hidden),
                testing::UnorderedElementsAreArray(own));
    EXPECT_EQ(contentOf(current + "/savedUser.json.damaged7"), "savedUser.json.damaged7");
    EXPECT_THAT(QDir(former).entryList(QDir::Files | QDir::System | QDir::Hidden),
                testing::UnorderedElementsAre("notes.txt", "analytics.log.damaged-by-hand", "recentSearches.json",
                                              "recentSearches.json.damaged"));
}

TEST(FormerData, WhatStandsInTheWayOfTheMoveIsSetAsideAndNeverBecomesTheDataFolder)
{
    const QTemporaryDir temporary;
    const QString former = temporary.filePath("domivo");
    const QString current = temporary.filePath("app.domivo.Domivo");
    const QString elsewhere = temporary.filePath("elsewhere");
    const std::vector<std::pair<const char*, std::function<bool()>>> inTheWay{
        {"a file", [&] { return QFile(current + ".moving").open(QFile::WriteOnly); }},
        {"a link to a folder elsewhere",
         [&] { return QDir().mkpath(elsewhere) && QFile::link(elsewhere, current + ".moving"); }},
    };
    for (const auto& [name, make] : inTheWay) {
        SCOPED_TRACE(name);
        // The store is written anew in each round, because the move of the round before emptied
        // the former folder.
        ASSERT_TRUE(write(former + "/recentSearches.json", "{}") && make());
        EXPECT_EQ(moveFormerData(former, current, NAMES), current);
        // isDir() follows links, so a link to a folder must be ruled out separately. Renaming the
        // link into place would make the folder elsewhere the data folder.
        EXPECT_TRUE(QFileInfo(current).isDir() && !QFileInfo(current).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(current + "/recentSearches.json"));
        EXPECT_TRUE(QFileInfo(current + ".moving.damaged").isSymLink() ||
                    QFileInfo(current + ".moving.damaged").isFile());
        // Nothing was written through the link. In the first round this folder does not exist yet,
        // and its listing is empty as well.
        EXPECT_THAT(QDir(elsewhere).entryList(QDir::Files), testing::IsEmpty());
        // Clears both results, so that the next obstacle meets no current folder and its name
        // aside is free again.
        QDir(current).removeRecursively();
        QFile::remove(current + ".moving.damaged");
    }
}
