// Releasing the memory of records on a thread of its own.

#include "platform/storage/Record.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

/// Frees what it is given on a thread of its own. It is never destroyed, so that a record dropped while the
/// process ends still finds it.
class Releaser {
public:
    static Releaser& instance()
    {
        static auto* const releaser = new Releaser;
        return *releaser;
    }

    void take(Record::Items* container)
    {
        // What a container holds is released with it, on this thread.
        if (std::this_thread::get_id() == thread_.get_id()) {
            delete container;
            return;
        }
        const std::lock_guard lock(mutex_);
        ++pending_;
        waiting_.emplace_back(container);
        if (waiting_.size() == 1)
            woken_.notify_one();
    }

    bool isBusy() const { return pending_ > 0; }

private:
    Releaser() : thread_([this] { run(); }) {}

    [[noreturn]] void run()
    {
        std::vector<Record::Items*> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                woken_.wait(lock, [this] { return !waiting_.empty(); });
                batch.swap(waiting_);
            }
            for (Record::Items* container : batch)
                delete container;
            pending_ -= static_cast<int>(batch.size());
            batch.clear();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::vector<Record::Items*> waiting_;
    std::atomic_int pending_ = 0;
    std::thread thread_;
};

} // namespace

Record Record::listReleasedAside(Items items)
{
    Record record;
    record.value_ = std::shared_ptr<Items>(new Items(std::move(items)),
                                           [](Items* container) { Releaser::instance().take(container); });
    return record;
}

bool Record::isReleasing()
{
    return Releaser::instance().isBusy();
}
