#pragma once

#include "platform/storage/DeviceStore.h"

#include <QDeadlineTimer>

#include <chrono>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

/// Puts the texts of device stores on the disk, on a thread of its own, in the order they come. A newer text of a
/// store takes the place of one that still waits, so that it holds at most two texts of each store. A write that
/// failed, as on a full disk, is tried again a while later and when the writes are finished, until a newer one of
/// the store comes. It is never destroyed, so that a store ending while the process ends still finds it.
class StoreWriter {
public:
    using Pieces = std::vector<QByteArray>;

    static StoreWriter& instance();

    /// With no text, the file is deleted.
    void write(DataFolder folder, QString path, std::optional<Pieces> text);
    bool isBusy() const;
    /// Waits until everything asked for, or all that concerns that file, is done, a failed write tried once more;
    /// false if the deadline came first.
    bool finish(QDeadlineTimer deadline, const QString& path = {});
    /// The files whose last write failed, each with the reason, while no newer one came.
    std::vector<std::pair<QString, QString>> failures() const;

    /// How long a failed write waits before it is tried again, twice as long after each try that fails too.
    static constexpr std::chrono::seconds RETRY_AFTER{1};
    static constexpr std::chrono::seconds LONGEST_PAUSE{64};

private:
    struct Job {
        DataFolder folder;
        QString path;
        std::optional<Pieces> text;
        /// It failed before, and said so.
        bool isRetry = false;
        /// Why it failed last.
        QString failure;
    };

    StoreWriter();
    [[noreturn]] void run();
    bool concerns(const QString& path) const;
    /// Has the failed writes of that file, or of every file, tried again. Called under the lock.
    void retry(const QString& path = {});

    mutable std::mutex mutex_;
    std::condition_variable woken_;
    std::condition_variable done_;
    std::deque<Job> waiting_;
    /// The last write of each file that failed, while no newer one came.
    std::deque<Job> failed_;
    std::chrono::seconds pause_ = RETRY_AFTER;
    /// The file being written; empty while none is.
    QString current_;
    std::thread thread_;
};
