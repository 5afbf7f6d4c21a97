#pragma once

#include "platform/storage/Record.h"

/// The application's private folder on the device.
class DataFolder {
public:
    explicit DataFolder(QString path) : path_(std::move(path)) {}

    QString filePath(const QString& name) const { return path_ + '/' + name; }
    /// Makes the folder, open to the user alone, if it is not there yet.
    bool prepare() const;

private:
    QString path_;
};

/// A named key-value store on the device. It holds the very records it was given: a flush writes what they
/// contain by then.
class DeviceStore {
public:
    /// Reads the store; one that is missing or damaged is empty.
    DeviceStore(DataFolder folder, const QString& name);

    Record operator[](std::string_view key) const { return entries_[key]; }
    void set(std::string_view key, Record value) { entries_.set(key, std::move(value)); }

    /// Replaces the file in one step, so that it holds the old or the new content whenever the process dies.
    void flush() const;
    /// Removes every entry and deletes the file.
    void clear();

private:
    DataFolder folder_;
    QString path_;
    Record entries_ = Record::object();
};
