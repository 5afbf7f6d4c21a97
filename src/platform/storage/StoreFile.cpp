#include "platform/storage/StoreFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAX_ASIDE = 1000;

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/// Closes the descriptor when it ends, unless it was closed and checked.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace

namespace StoreFile {

QString syncFolder(const QString& folder)
{
    const Descriptor directory(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.get() >= 0 && ::fsync(directory.get()) == 0 ? QString() : "syncing the folder: " + lastError();
}

Reading read(const QString& path, qsizetype maxBytes)
{
    using enum Reading::Outcome;
    // Anything but a regular file is left unopened, since opening a device may do something.
    if (struct stat target{}; ::stat(QFile::encodeName(path).constData(), &target) == 0 && !S_ISREG(target.st_mode))
        return {Damaged, {}, "not a regular file"};
    // Non-blocking, so that opening a pipe does not wait for a writer; nothing but a regular file is read.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT)
            return {Missing};
        return {errno == ELOOP || errno == ENXIO || errno == ENOTDIR ? Damaged : Unreadable, {}, lastError()};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {Unreadable, {}, lastError()};
    if (!S_ISREG(status.st_mode))
        return {Damaged, {}, "not a regular file"};
    const QString tooLong = QString("longer than %1 bytes").arg(maxBytes);
    if (status.st_size > maxBytes)
        return {Damaged, {}, tooLong};
    // The file may grow while it is read: no more than one byte beyond the bound is asked for.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + have, static_cast<size_t>(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Unreadable, {}, lastError()};
        if (got == 0)
            break;
        have += got;
        if (have == bytes.size() && have <= maxBytes)
            bytes.resize(std::min<qsizetype>(maxBytes + 1, 2 * have));
    }
    if (have > maxBytes)
        return {Damaged, {}, tooLong};
    bytes.truncate(have);
    return {Read, std::move(bytes)};
}

QString setAside(const QString& path)
{
    for (int attempt = 1; attempt <= MAX_ASIDE; ++attempt) {
        const QString aside = path + ".damaged" + (attempt == 1 ? QString() : QString::number(attempt));
        const QByteArray from = QFile::encodeName(path);
        const QByteArray to = QFile::encodeName(aside);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return aside;
        // Once every name is taken, the newest damage takes the place of the one before, rather than leave the
        // store neither read nor written for good.
        if (errno == EEXIST && attempt < MAX_ASIDE)
            continue;
        if (errno == EEXIST)
            return ::rename(from.constData(), to.constData()) == 0 ? aside : QString();
        // A file system that cannot refuse to replace: the name is checked first.
        if (errno != EINVAL)
            return {};
        struct stat existing {};
        if (::lstat(to.constData(), &existing) == 0 && attempt < MAX_ASIDE)
            continue;
        return ::rename(from.constData(), to.constData()) == 0 ? aside : QString();
    }
    return {};
}

namespace {

/// Fills a new file in the folder through `fill`, which gives the step that failed, has every byte of it on the disk,
/// and only then gives it the path's name. The folder is not synced.
QString writeNew(const QString& folder, const QString& path, const std::function<QString(int)>& fill)
{
    const QByteArray pattern = QFile::encodeName(folder + "/." + QFileInfo(path).fileName() + ".XXXXXX");
    QByteArray temporary;
    int made = -1;
    // Locked while it is written, so that another process that opens the store beside this one takes it for no
    // leftover. That one may have locked it first and deleted it; then a new one is made. A file system without
    // locks has the file unlocked.
    for (int attempt = 0; attempt < MAX_ASIDE && made < 0; ++attempt) {
        temporary = pattern;
        // Made open to the user alone.
        made = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (made < 0)
            return "creating a new file: " + lastError();
        ::flock(made, LOCK_EX);
        if (struct stat status{}; ::fstat(made, &status) == 0 && status.st_nlink == 0)
            ::close(std::exchange(made, -1));
    }
    Descriptor file(made);
    if (file.get() < 0)
        return "creating a new file: another process deleted each one";
    // Holds the lock past the checked close, until the rename has given the file its name.
    const Descriptor locked(::dup(file.get()));
    const auto failed = [&](const QString& reason) {
        ::unlink(temporary.constData());
        return reason;
    };
    if (const QString step = fill(file.get()); !step.isEmpty())
        return failed(step);
    // Only what is on the disk may take the old file's place; a full disk may first say so here.
    if (::fsync(file.get()) != 0)
        return failed("syncing: " + lastError());
    if (!file.close())
        return failed("closing: " + lastError());
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        return failed("renaming: " + lastError());
    return {};
}

} // namespace

QString replace(const QString& folder, const QString& path, const std::vector<QByteArray>& pieces)
{
    const QString failure = writeNew(folder, path, [&](int file) {
        for (const QByteArray& piece : pieces) {
            if (!writeAll(file, piece))
                return "writing: " + lastError();
        }
        return QString();
    });
    return failure.isEmpty() ? syncFolder(folder) : failure;
}

QString copy(const QString& from, const QString& folder, const QString& to)
{
    const Descriptor source(
        ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (source.get() < 0 || ::fstat(source.get(), &status) != 0)
        return "opening: " + lastError();
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    return writeNew(folder, to, [&](int file) {
        if (::fchmod(file, status.st_mode & 07777) != 0)
            return "keeping its mode: " + lastError();
        QByteArray block(1 << 16, Qt::Uninitialized);
        for (;;) {
            const ssize_t got = ::read(source.get(), block.data(), static_cast<size_t>(block.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return "reading: " + lastError();
            if (got == 0)
                return QString();
            if (!writeAll(file, QByteArrayView(block.constData(), got)))
                return "writing: " + lastError();
        }
    });
}

Appending append(const QString& path, QByteArrayView text)
{
    using enum Appending::Outcome;
    const QByteArray name = QFile::encodeName(path);
    if (struct stat target{}; ::stat(name.constData(), &target) == 0 && !S_ISREG(target.st_mode))
        return {Damaged, "not a regular file"};
    // Non-blocking, so that a pipe put there since is refused rather than waited on. A link is not followed: it
    // would have the text added to, or a file made at, a place outside the folder.
    const Descriptor file(::open(name.constData(),
                                 O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC,
                                 S_IRUSR | S_IWUSR));
    if (file.get() < 0)
        return {errno == ENXIO || errno == ELOOP || errno == EISDIR ? Damaged : Failed, "opening: " + lastError()};
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {Failed, "reading its size: " + lastError()};
    if (!S_ISREG(status.st_mode))
        return {Damaged, "not a regular file"};
    if (!writeAll(file.get(), text)) {
        const QString reason = "writing: " + lastError();
        // What a full disk let through of the text is cut off again.
        if (::ftruncate(file.get(), status.st_size) != 0)
            return {Failed, reason + ", and taking it back: " + lastError()};
        return {Failed, reason};
    }
    return {Appended};
}

QString remove(const QString& folder, const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return syncFolder(folder);
    return errno == ENOENT ? QString() : "deleting: " + lastError();
}

void removeLeftovers(const QString& folder, const QString& path)
{
    const QDir directory(folder);
    const QString pattern = '.' + QFileInfo(path).fileName() + ".??????";
    for (const QString& name : directory.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray leftover = QFile::encodeName(directory.filePath(name));
        // A file that another process is still writing is locked; a killed writer's lock went with it.
        const Descriptor file(::open(leftover.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.constData());
    }
}

} // namespace StoreFile
