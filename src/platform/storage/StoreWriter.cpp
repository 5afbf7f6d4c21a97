#include "platform/storage/StoreWriter.h"

#include "platform/storage/StoreFile.h"

#include <QDebug>

#include <pthread.h>

StoreWriter& StoreWriter::instance()
{
    static auto* const writer = [] {
        auto* const made = new StoreWriter;
        // A child forked while the writer held its lock would find it held for ever.
        pthread_atfork([] { instance().mutex_.lock(); }, [] { instance().mutex_.unlock(); },
                       [] { instance().mutex_.unlock(); });
        return made;
    }();
    return *writer;
}

StoreWriter::StoreWriter() : thread_([this] { run(); }) {}

void StoreWriter::write(DataFolder folder, QString path, std::optional<Pieces> text)
{
    Pieces superseded;
    {
        const std::lock_guard lock(mutex_);
        const auto same = std::ranges::find(waiting_, path, &Job::path);
        if (same == waiting_.end()) {
            waiting_.push_back({std::move(folder), std::move(path), std::move(text)});
        } else {
            if (auto& waiting = same->text)
                superseded = std::move(*waiting);
            same->text = std::move(text);
        }
    }
    // A text that will not be written is released outside the lock, a megabyte piece at a time.
    woken_.notify_one();
}

bool StoreWriter::isBusy() const
{
    const std::lock_guard lock(mutex_);
    return !waiting_.empty() || !current_.isEmpty();
}

bool StoreWriter::finish(QDeadlineTimer deadline, const QString& path)
{
    std::unique_lock lock(mutex_);
    return done_.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [&] { return !concerns(path); });
}

bool StoreWriter::concerns(const QString& path) const
{
    if (path.isEmpty())
        return !waiting_.empty() || !current_.isEmpty();
    return current_ == path || std::ranges::find(waiting_, path, &Job::path) != waiting_.end();
}

void StoreWriter::run()
{
    for (;;) {
        std::optional<Job> job;
        {
            std::unique_lock lock(mutex_);
            woken_.wait(lock, [this] { return !waiting_.empty(); });
            job = std::move(waiting_.front());
            waiting_.pop_front();
            current_ = job->path;
        }
        QString failure;
        try {
            const QString folder = job->folder.path();
            if (!job->text)
                failure = StoreFile::remove(folder, job->path);
            else if (!job->folder.prepare())
                failure = "the folder cannot be made";
            else
                failure = StoreFile::replace(folder, job->path, *job->text);
        } catch (const std::exception& error) {
            // Out of memory: no exception may end this thread.
            failure = error.what();
        }
        if (!failure.isEmpty())
            qWarning().noquote() << "[DeviceStore] Cannot write" << job->path << "(" + failure + ")"
                                 << (job->text ? "and keeps the file as it was; the next change tries again." : "");
        job.reset();
        {
            const std::lock_guard lock(mutex_);
            current_.clear();
        }
        done_.notify_all();
    }
}
