#include "platform/imaging/PicturePool.h"

#include "platform/imaging/Cancellation.h"
#include "platform/wiring/HandOver.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QDebug>

PicturePool::PicturePool(qint64 budget) : budget_(budget)
{
    // Two keep a list fed and leave cores for drawing.
    threads_.setMaxThreadCount(2);
}

PicturePool::~PicturePool()
{
    // What runs stops within milliseconds, rather than finish a picture nobody will see.
    threads_.clear();
    for (const auto& [id, cancelled] : running_)
        *cancelled = true;
    threads_.waitForDone();
}

void PicturePool::start(ListenerSet& owner, qint64 bytes, Action work, Action done)
{
    const quint64 id = ++lastId_;
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    waiting_[id] = {owner.bind([cancelled] { *cancelled = true; }), std::move(done), std::max<qint64>(bytes, 0)};
    queued_.push_back({id, std::move(work), cancelled});
    admit();
}

void PicturePool::admit()
{
    // Work that nobody wants any longer gives its place up at once, with all that it holds.
    std::erase_if(queued_, [this](const Queued& job) { return *job.cancelled && waiting_.erase(job.id); });
    // Strictly in order, so that a large job is not passed for ever by small ones.
    while (!queued_.empty()) {
        const qint64 bytes = waiting_.at(queued_.front().id).bytes;
        if (inFlight_ > 0 && inFlight_ + bytes > budget_)
            return;
        inFlight_ += bytes;
        Queued job = std::move(queued_.front());
        queued_.pop_front();
        launch(std::move(job));
    }
}

void PicturePool::launch(Queued job)
{
    running_.emplace(job.id, job.cancelled);
    threads_.start(handedOver([this, id = job.id, cancelled = std::move(job.cancelled), work = std::move(job.work)] {
        try {
            const Cancellation::Scope scope(*cancelled);
            if (!*cancelled)
                work();
        } catch (const std::exception& error) {
            qWarning() << "[PicturePool]" << error.what();
        }
        QMetaObject::invokeMethod(&threads_, handedOver([this, id] { answer(id); }), Qt::QueuedConnection);
    }));
}

void PicturePool::answer(quint64 id)
{
    running_.erase(id);
    const Waiting waiting = std::move(waiting_.extract(id).mapped());
    inFlight_ -= waiting.bytes;
    admit();
    if (!waiting.binding->isActive())
        return;
    waiting.binding->finish();
    UncaughtErrors::guard(waiting.done);
}
