#include "platform/net/AnswerPool.h"

#include "platform/wiring/UncaughtErrors.h"

#include <malloc.h>

namespace {
/// glibc's own default.
constexpr int TRIM_THRESHOLD = 128 << 10;
} // namespace

AnswerPool::AnswerPool()
{
    // Freeing a large answer's buffer would raise glibc's trim threshold up to 64 MB, after which the room freed on the
    // threads that read answers stays with the process. Setting it keeps the threshold where it was.
    mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD);
    // Two leave cores for drawing and for the pictures.
    threads_.setMaxThreadCount(2);
}

AnswerPool::~AnswerPool()
{
    threads_.clear();
    threads_.waitForDone();
}

void AnswerPool::parse(ListenerSet& owner, QByteArray json, Done done)
{
    const quint64 id = ++lastId_;
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    jobs_[id] = {.json = std::move(json),
                 .done = std::move(done),
                 .binding = owner.bind([cancelled] { *cancelled = true; }),
                 .cancelled = cancelled};
    startWhatFits();
}

void AnswerPool::startWhatFits()
{
    for (auto& [id, job] : jobs_) {
        if (job.state != State::Waiting)
            continue;
        if (!job.binding->isActive()) {
            job.state = State::Read;
            continue;
        }
        if (bytesInFlight_ > 0 && job.json.size() > BYTES_IN_FLIGHT - bytesInFlight_)
            return;
        read(id, job);
    }
}

void AnswerPool::read(quint64 id, Job& job)
{
    job.state = State::Reading;
    bytesInFlight_ += job.json.size();
    threads_.start([this, id, json = job.json, cancelled = job.cancelled] {
        std::optional<Record> value;
        try {
            if (!*cancelled)
                value = Record::tryParse(json);
        } catch (const std::exception&) {
            // Out of memory: the answer is taken for one that cannot be read.
        }
        // What nobody waits for any more is released here rather than on the main thread.
        if (*cancelled)
            value.reset();
        QMetaObject::invokeMethod(
            &threads_,
            [this, id, size = json.size(), value = std::move(value)]() mutable {
                finished(id, size, std::move(value));
            },
            Qt::QueuedConnection);
    });
}

void AnswerPool::finished(quint64 id, qsizetype size, std::optional<Record> value)
{
    bytesInFlight_ -= size;
    if (const auto job = jobs_.find(id); job != jobs_.end()) {
        job->second.state = State::Read;
        job->second.json = {};
        job->second.value = std::move(value);
    }
    startWhatFits();
    answerInOrder();
}

// An answer whose owner has ended holds up none that came after it.
void AnswerPool::answerInOrder()
{
    while (!jobs_.empty()) {
        const auto first = jobs_.begin();
        if (first->second.binding->isActive() && first->second.state != State::Read)
            return;
        Job job = std::move(jobs_.extract(first).mapped());
        if (!job.binding->isActive())
            continue;
        job.binding->finish();
        UncaughtErrors::guard([&job] { job.done(std::move(job.value)); });
    }
}
