#include "platform/imaging/PicturePool.h"

#include "platform/wiring/UncaughtErrors.h"

#include <QDebug>

#include <atomic>

PicturePool::PicturePool()
{
    // Each worker may hold a decoded photo; two keep a list fed and leave cores for drawing.
    threads_.setMaxThreadCount(2);
}

PicturePool::~PicturePool()
{
    threads_.clear();
    threads_.waitForDone();
}

void PicturePool::start(ListenerSet& owner, Action work, Action done)
{
    const quint64 id = ++lastId_;
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    waiting_[id] = {owner.bind([cancelled] { *cancelled = true; }), std::move(done)};

    threads_.start([this, id, cancelled, work = std::move(work)] {
        try {
            if (!*cancelled)
                work();
        } catch (const std::exception& error) {
            qWarning() << "[PicturePool]" << error.what();
        }
        QMetaObject::invokeMethod(
            &threads_, [this, id] { answer(id); }, Qt::QueuedConnection);
    });
}

void PicturePool::answer(quint64 id)
{
    const Waiting waiting = std::move(waiting_.extract(id).mapped());
    if (!waiting.binding->isActive())
        return;
    waiting.binding->finish();
    UncaughtErrors::guard(waiting.done);
}
