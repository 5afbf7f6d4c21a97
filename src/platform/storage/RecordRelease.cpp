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

    template <class Container>
    void take(Container* container)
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
    using Held = std::variant<Record::Members*, Record::Items*>;

    Releaser() : thread_([this] { run(); }) {}

    [[noreturn]] void run()
    {
        std::vector<Held> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                woken_.wait(lock, [this] { return !waiting_.empty(); });
                batch.swap(waiting_);
            }
            for (const Held& held : batch)
                std::visit([](auto* container) { delete container; }, held);
            pending_ -= static_cast<int>(batch.size());
            batch.clear();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::vector<Held> waiting_;
    std::atomic_int pending_ = 0;
    std::thread thread_;
};

template <class Container>
std::shared_ptr<Container> releasedAside(Container contents)
{
    return {new Container(std::move(contents)), [](Container* container) { Releaser::instance().take(container); }};
}

} // namespace

Record Record::objectReleasedAside(Members members)
{
    Record record;
    record.value_ = releasedAside(std::move(members));
    return record;
}

Record Record::listReleasedAside(Items items)
{
    Record record;
    record.value_ = releasedAside(std::move(items));
    return record;
}

bool Record::isReleasing()
{
    return Releaser::instance().isBusy();
}
