#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/// The file operations of a device store, each of whose outcomes is checked.
namespace StoreFile {

struct Reading {
    enum class Outcome { Missing, Read, Damaged, Unreadable };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    /// Why it is damaged or unreadable.
    QString reason;
};

/// Reads a regular file of at most that size, and never waits on anything else: a pipe, a device or a folder is
/// damaged, and so is a longer file, which is not read.
Reading read(const QString& path, qsizetype maxBytes);

/// Renames a damaged file aside, never over one set aside before but the last of a thousand. Gives its new path, or
/// an empty one.
QString setAside(const QString& path);

/// Writes the text to a new file in the folder, has every byte of it on the disk, and only then puts it in the
/// place of the old one. Gives the reason of a failure, which leaves the old file as it was; empty on success.
QString replace(const QString& folder, const QString& path, const std::vector<QByteArray>& pieces);
/// Copies a regular file, with its mode, to a new file in the folder, has every byte of it on the disk, and only then
/// gives it the name `to`, over whatever had it. The folder is not synced, so that many copies need one sync. Gives
/// the reason of a failure, which leaves no new file; empty on success.
QString copy(const QString& from, const QString& folder, const QString& to);
/// A rename or a deletion is part of the folder; only the folder's own sync keeps it through a power cut. Gives the
/// reason of a failure.
QString syncFolder(const QString& folder);

struct Appending {
    enum class Outcome { Appended, Damaged, Failed };
    Outcome outcome = Outcome::Appended;
    QString reason;
};

/// Adds the text at the end of a regular file, made open to the user alone if it is new, and never waits on anything
/// else: a pipe, a device, a folder or a link in its place is damaged. A text that does not fit whole is taken back, so
/// that the file never ends in part of one.
Appending append(const QString& path, QByteArrayView text);

/// Deletes the file for good; gives the reason of a failure.
QString remove(const QString& folder, const QString& path);
/// Deletes what replacements ended before their rename left beside the file.
void removeLeftovers(const QString& folder, const QString& path);

} // namespace StoreFile
