#include "platform/storage/DeviceStore.h"

#include "platform/storage/SlicedJson.h"
#include "platform/storage/StoreFile.h"
#include "platform/storage/StoreWriter.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

/// What the main thread gives a store's text at a time.
constexpr std::chrono::milliseconds SLICE{2};
/// How long a store waits to read what a store of the same name has yet to write.
constexpr std::chrono::seconds READ_PATIENCE{2};

/// The flushes whose text is being made.
int slicing = 0;

/// Makes the folder and what is missing above it, open to the user alone. Only what is missing is made, so that a
/// mode the user chose stays.
bool makeFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0 || errno == EEXIST)
        return true;
    const qsizetype parent = path.lastIndexOf('/');
    return errno == ENOENT && parent > 0 && makeFolder(path.left(parent)) &&
           (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0 || errno == EEXIST);
}

} // namespace

bool DataFolder::prepare() const
{
    return makeFolder(path_);
}

DeviceStore::DeviceStore(DataFolder folder, const QString& name)
    : folder_(std::move(folder)), path_(folder_.filePath(name + ".json"))
{
    slices_.setInterval(0);
    QObject::connect(&slices_, &QTimer::timeout, [this] { UncaughtErrors::guard([this] { writeSlice(); }); });
    StoreWriter::instance().finish(QDeadlineTimer(READ_PATIENCE), path_);
    StoreFile::removeLeftovers(folder_.path(), path_);
    auto reading = StoreFile::read(path_, MAX_BYTES);
    switch (reading.outcome) {
    case StoreFile::Reading::Outcome::Missing:
        return;
    case StoreFile::Reading::Outcome::Unreadable:
        qWarning().noquote() << "[DeviceStore] Cannot read" << path_ << "(" + reading.reason + "), and leaves it alone";
        writable_ = false;
        return;
    case StoreFile::Reading::Outcome::Damaged:
        setAside(reading.reason);
        return;
    case StoreFile::Reading::Outcome::Read:
        if (const auto stored = Record::tryParse(std::exchange(reading.bytes, {})); stored && stored->isObject())
            entries_ = *stored;
        else
            setAside("not a JSON object, or beyond what a store may take");
    }
}

DeviceStore::~DeviceStore()
{
    if (text_) {
        // Nothing changes the records any more: the text is finished in one go.
        while (!text_->resume(std::chrono::hours(1))) {
        }
        handOver();
    }
}

void DeviceStore::setAside(const QString& reason)
{
    const QString aside = StoreFile::setAside(path_);
    writable_ = !aside.isEmpty();
    if (writable_)
        qWarning().noquote() << "[DeviceStore]" << path_ << "is damaged (" + reason + "), and is kept as" << aside;
    else
        qWarning().noquote() << "[DeviceStore]" << path_
                             << "is damaged (" + reason + "), and cannot be set aside: it is neither read nor written";
}

void DeviceStore::flush() const
{
    if (!writable_)
        return;
    // A flush under way starts again by itself if its records changed.
    if (!text_) {
        text_ = std::make_unique<SlicedJson>(entries_);
        ++slicing;
        slices_.start();
    }
}

void DeviceStore::writeSlice() const
{
    try {
        if (text_ && text_->resume(SLICE))
            handOver();
    } catch (...) {
        // Out of memory: this flush is given up, and the next change tries again.
        abandon();
        throw;
    }
}

void DeviceStore::abandon() const
{
    slices_.stop();
    text_.reset();
    --slicing;
}

void DeviceStore::handOver() const
{
    StoreWriter::instance().write(folder_, path_, text_->take());
    abandon();
}

void DeviceStore::clear()
{
    entries_ = Record::object();
    if (text_)
        abandon();
    if (writable_)
        StoreWriter::instance().write(folder_, path_, std::nullopt);
}

bool DeviceStore::isWriting()
{
    return slicing > 0 || StoreWriter::instance().isBusy();
}

void DeviceStore::finishWrites(std::chrono::milliseconds patience)
{
    if (!StoreWriter::instance().finish(QDeadlineTimer(patience)))
        qWarning("[DeviceStore] The stores' writes did not finish in time; each file holds its old or new content.");
    // A write that failed was tried once more; one that failed again, as on a full disk, is lost with the run.
    for (const auto& [path, reason] : StoreWriter::instance().failures())
        qWarning().noquote() << "[DeviceStore] The last change of" << path << "is lost (" + reason + ")";
}
