#include "platform/storage/FormerData.h"

#include "platform/storage/DeviceStore.h"
#include "platform/storage/StoreFile.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Lies in the new folder while copies of its files may still lie in the former one: those go at the next start.
const QString LEFT_BEHIND = ".former-files-left";

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

bool isRegularFile(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool existsAtAll(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

/// One of the names, or a copy of it set aside: `.damaged`, `.damaged2` and on.
bool isOwn(const QString& file, const QStringList& names)
{
    for (const QString& name : names) {
        if (file == name)
            return true;
        const QString aside = name + ".damaged";
        if (!file.startsWith(aside))
            continue;
        const QStringView number = QStringView(file).sliced(aside.size());
        if (std::ranges::all_of(number, [](QChar digit) { return digit.isDigit(); }))
            return true;
    }
    return false;
}

QStringList ownFiles(const QString& folder, const QStringList& names)
{
    QStringList own;
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (isOwn(file, names) && isRegularFile(folder + '/' + file))
            own.append(file);
    }
    return own;
}

/// A link shares the file itself, and so its mode, at no cost; across file systems, or for a file that may not be
/// linked, it is copied.
QString place(const QString& from, const QString& folder, const QString& to)
{
    const QString linked = folder + "/.linking";
    ::unlink(QFile::encodeName(linked).constData());
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(linked).constData()) == 0) {
        if (::rename(QFile::encodeName(linked).constData(), QFile::encodeName(to).constData()) == 0)
            return {};
        ::unlink(QFile::encodeName(linked).constData());
    }
    return StoreFile::copy(from, folder, to);
}

/// Takes back the copies of a move given up: the former files stay the data, and a copy must not come back to life
/// after the file was changed or deleted there.
void takeBack(const QString& gathering, const QStringList& files)
{
    for (const QString& file : files)
        ::unlink(QFile::encodeName(gathering + '/' + file).constData());
    ::unlink(QFile::encodeName(gathering + '/' + LEFT_BEHIND).constData());
    ::rmdir(QFile::encodeName(gathering).constData());
}

/// Removes the former files, which the new folder holds; says whether all went.
bool removeFormer(const QString& former, const QStringList& files)
{
    bool removedAll = true;
    for (const QString& file : files) {
        const QString reason = StoreFile::remove(former, former + '/' + file);
        if (!reason.isEmpty()) {
            qWarning().noquote() << "[FormerData] Cannot remove" << former + '/' + file << "(" + reason + ")";
            removedAll = false;
        }
    }
    return removedAll;
}

/// Anything but a folder of its own at the gathering's place is set aside: a file or a link there would become the
/// data folder.
bool clearTheWay(const QString& gathering)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(gathering).constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return true;
    const QString aside = StoreFile::setAside(gathering);
    if (aside.isEmpty())
        return false;
    qWarning().noquote() << "[FormerData]" << gathering << "is not a folder, and is kept as" << aside;
    return true;
}

/// Copies every file into the gathering folder, marks it and syncs it; gives the reason of a failure.
QString gather(const QString& former, const QString& gathering, const QStringList& files)
{
    // What a move that was killed left half done: this folder holds nothing else of its own.
    for (const QString& leftover : QDir(gathering).entryList({".*"}, QDir::Files | QDir::System | QDir::Hidden))
        ::unlink(QFile::encodeName(gathering + '/' + leftover).constData());
    for (const QString& file : files) {
        if (const QString reason = place(former + '/' + file, gathering, gathering + '/' + file); !reason.isEmpty())
            return "copying " + file + ": " + reason;
    }
    const QByteArray marker = QFile::encodeName(gathering + '/' + LEFT_BEHIND);
    const int made = ::open(marker.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (made < 0 || ::close(made) != 0)
        return "marking the folder: " + QString::fromLocal8Bit(std::strerror(errno));
    return StoreFile::syncFolder(gathering);
}

/// Gives the folder its new name, never over something that took that name meanwhile. Once renamed, the new folder is
/// the data, whether or not its parent could be synced.
QString rename(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0 &&
        (errno != EINVAL || existsAtAll(to) || std::rename(source.constData(), target.constData()) != 0))
        return "renaming it: " + QString::fromLocal8Bit(std::strerror(errno));
    if (const QString reason = StoreFile::syncFolder(folderOf(to)); !reason.isEmpty())
        qWarning().noquote() << "[FormerData] Moved to" << to << "but" << reason;
    return {};
}

} // namespace

QString moveFormerData(const QString& former, const QString& current, const QStringList& names)
{
    if (former.isEmpty() || QDir::cleanPath(former) == QDir::cleanPath(current))
        return current;
    // Anything at the new place, a link to nowhere too, means that the move is done or that the user chose there.
    if (existsAtAll(current)) {
        const QString marker = current + '/' + LEFT_BEHIND;
        // Only what the move left behind goes: this run reads and writes the new folder alone.
        if (isRegularFile(marker) && removeFormer(former, ownFiles(former, names)))
            StoreFile::remove(current, marker);
        return current;
    }
    const QStringList files = ownFiles(former, names);
    // The files gather in a folder beside, which takes the new place only once all of them are there, whole and
    // synced: until then the former files are the data, and each start tries again.
    const QString gathering = current + ".moving";
    if (files.isEmpty() && !QFileInfo(gathering).isDir())
        return current;
    const auto stay = [&](const QString& reason) {
        qWarning().noquote() << "[FormerData] Cannot move the user's data to" << current << "(" + reason + "),"
                             << "so it stays in" << former << "for this run";
        return former;
    };
    if (!clearTheWay(gathering))
        return stay("cannot set aside what lies at " + gathering);
    if (!DataFolder(gathering).prepare() || !QFileInfo(gathering).isDir() || QFileInfo(gathering).isSymLink())
        return stay("cannot make " + gathering);
    if (const QString reason = gather(former, gathering, files); !reason.isEmpty()) {
        takeBack(gathering, files);
        return stay(reason);
    }
    if (const QString reason = rename(gathering, current); !reason.isEmpty()) {
        takeBack(gathering, files);
        return stay(reason);
    }
    if (removeFormer(former, files))
        StoreFile::remove(current, current + '/' + LEFT_BEHIND);
    qInfo().noquote() << "[FormerData] Moved the user's data from" << former << "to" << current;
    return current;
}
