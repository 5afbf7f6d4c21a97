#pragma once

#include "platform/storage/DeviceStore.h"

#include <QDeadlineTimer>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

/// Puts the texts of device stores on the disk, on a thread of its own, in the order they come. A newer text of a
/// store takes the place of one that still waits, so that it holds at most two texts of each store. It is never
/// destroyed, so that a store ending while the process ends still finds it.
class StoreWriter {
public:
    using Pieces = std::vector<QByteArray>;

    static StoreWriter& instance();

    /// With no text, the file is deleted.
    void write(DataFolder folder, QString path, std::optional<Pieces> text);
    bool isBusy() const;
    /// Waits until everything asked for, or all that concerns that file, is done; false if the deadline came first.
    bool finish(QDeadlineTimer deadline, const QString& path = {});

private:
    struct Job {
        DataFolder folder;
        QString path;
        std::optional<Pieces> text;
    };

    StoreWriter();
    [[noreturn]] void run();
    bool concerns(const QString& path) const;

    mutable std::mutex mutex_;
    std::condition_variable woken_;
    std::condition_variable done_;
    std::deque<Job> waiting_;
    /// The file being written; empty while none is.
    QString current_;
    std::thread thread_;
};
