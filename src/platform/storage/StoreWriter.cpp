#include "platform/storage/StoreWriter.h"

#include "platform/storage/StoreFile.h"

#include <QDebug>
#include <QFileInfo>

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
        // What failed before is outdone by this.
        if (const auto failed = std::ranges::find(failed_, path, &Job::path); failed != failed_.end()) {
            if (auto& text = failed->text; text.has_value())
                superseded = std::move(*text);
            failed_.erase(failed);
        }
        const auto same = std::ranges::find(waiting_, path, &Job::path);
        if (same == waiting_.end()) {
            waiting_.push_back({std::move(folder), std::move(path), std::move(text)});
        } else {
            if (auto& waiting = same->text)
                superseded.insert(superseded.end(), std::make_move_iterator(waiting->begin()),
                                  std::make_move_iterator(waiting->end()));
            same->text = std::move(text);
            same->isRetry = false;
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
    retry(path);
    woken_.notify_one();
    return done_.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [&] { return !concerns(path); });
}

std::vector<std::pair<QString, QString>> StoreWriter::failures() const
{
    const std::lock_guard lock(mutex_);
    std::vector<std::pair<QString, QString>> failed;
    failed.reserve(failed_.size());
    for (const Job& job : failed_)
        failed.emplace_back(job.path, job.failure);
    return failed;
}

void StoreWriter::retry(const QString& path)
{
    for (auto failed = failed_.begin(); failed != failed_.end();) {
        if (path.isEmpty() || failed->path == path) {
            waiting_.push_back(std::move(*failed));
            failed = failed_.erase(failed);
        } else {
            ++failed;
        }
    }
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
            const auto someWaits = [this] { return !waiting_.empty(); };
            if (failed_.empty())
                woken_.wait(lock, someWaits);
            else if (!woken_.wait_for(lock, pause_, someWaits))
                retry();
            job = std::move(waiting_.front());
            waiting_.pop_front();
            current_ = job->path;
        }
        QString failure;
        try {
            const QString folder = job->folder.path();
            // A folder deleted since the write failed was deleted to start afresh.
            if (job->isRetry && !QFileInfo(folder).isDir())
                job->text = std::nullopt;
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
        // A full disk fails every try alike; saying so once is enough.
        if (!failure.isEmpty() && !job->isRetry)
            qWarning().noquote() << "[DeviceStore] Cannot write" << job->path << "(" + failure + ")"
                                 << (job->text ? "and keeps the file as it was; it tries again." : "");
        else if (failure.isEmpty() && job->isRetry && job->text)
            qInfo().noquote() << "[DeviceStore] Wrote" << job->path << "at last.";
        {
            const std::lock_guard lock(mutex_);
            current_.clear();
            // Unless a newer text of the file came meanwhile, this one is kept to be tried again.
            if (!failure.isEmpty() && std::ranges::find(waiting_, job->path, &Job::path) == waiting_.end()) {
                // A disk that stays full is not written ever again each second.
                if (job->isRetry)
                    pause_ = std::min(2 * pause_, LONGEST_PAUSE);
                job->isRetry = true;
                job->failure = failure;
                failed_.push_back(std::move(*job));
            } else if (failure.isEmpty()) {
                pause_ = RETRY_AFTER;
            }
        }
        job.reset();
        done_.notify_all();
    }
}
