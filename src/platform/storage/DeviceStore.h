#pragma once

#include "platform/storage/Record.h"

#include <QTimer>

#include <chrono>

class SlicedJson;

/// The application's private folder on the device.
class DataFolder {
public:
    explicit DataFolder(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + '/' + name; }
    /// Makes the folder, and any missing above it, open to the user alone; one that exists is left as it is.
    bool prepare() const;

private:
    QString path_;
};

/// A named key-value store on the device, for the main thread. It holds the very records it was given: a flush writes
/// what they contain by then.
class DeviceStore {
public:
    /// What a store may take on the disk: no more than an answer may hold.
    static constexpr qsizetype MAX_BYTES = 64 << 20;

    /// Reads the store; one that is missing or damaged is empty. A damaged one is renamed aside; one that cannot be
    /// read or renamed is left alone, and never written.
    DeviceStore(DataFolder folder, const QString& name);
    /// A flush under way is handed to the writer first.
    ~DeviceStore();
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    Record operator[](std::string_view key) const { return entries_[key]; }
    void set(std::string_view key, Record value) { entries_.set(key, std::move(value)); }

    /// Has the file replaced by what the entries hold. The text is made on this thread a few milliseconds at a time,
    /// then written and synced on a thread of its own, and only then put in the old file's place: the file holds the
    /// old or the new content whenever the process dies, and a write that fails leaves the old one and is logged.
    void flush() const;
    /// Removes every entry and deletes the file.
    void clear();

    /// Whether a flush or a clear of any store is still under way.
    static bool isWriting();
    /// Waits for every flush and clear asked for so far, at most that long.
    static void finishWrites(std::chrono::milliseconds patience);

private:
    void setAside(const QString& reason);
    void writeSlice() const;
    void handOver() const;
    /// Ends the flush under way without writing.
    void abandon() const;

    DataFolder folder_;
    QString path_;
    Record entries_ = Record::object();
    /// False for a file that could be neither read nor set aside.
    bool writable_ = true;
    mutable std::unique_ptr<SlicedJson> text_;
    mutable QTimer slices_;
};

/// Finishes the stores' writes when it ends, within a bound.
struct StoresWritten {
    StoresWritten() = default;
    StoresWritten(const StoresWritten&) = delete;
    StoresWritten& operator=(const StoresWritten&) = delete;
    ~StoresWritten() { DeviceStore::finishWrites(std::chrono::seconds(5)); }
};
