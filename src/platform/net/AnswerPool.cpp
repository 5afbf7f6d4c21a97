#include "platform/net/AnswerPool.h"

#include "platform/wiring/HandOver.h"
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
    // A thread started with the first answer can wait milliseconds behind libraries that other threads load, and the
    // first screen waits for that answer.
    threads_.start([] {});
}

AnswerPool::~AnswerPool()
{
    for (auto& [id, job] : jobs_)
        *job.cancelled = true;
    threads_.clear();
    threads_.waitForDone();
}

std::size_t AnswerPool::reserveFor(qsizetype bytes, std::size_t budget)
{
    const std::size_t most = Record::MAX_COST_PER_BYTE * static_cast<std::size_t>(bytes) + Record::MAX_FIXED_COST;
    return std::min({most, budget, MAX_RECORD_BYTES});
}

void AnswerPool::parse(ListenerSet& owner, QByteArray json, Done done, std::size_t budget, const MemberNames* kept)
{
    const quint64 id = ++lastId_;
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    const std::size_t reserved = reserveFor(json.size(), budget);
    jobs_[id] = {.json = std::move(json),
                 .done = std::move(done),
                 .binding = owner.bind([cancelled] { *cancelled = true; }),
                 .cancelled = cancelled,
                 .reserved = reserved,
                 .kept = kept};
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
        if (reservedInFlight_ > 0 && job.reserved > MAX_RECORD_BYTES - reservedInFlight_)
            return;
        read(id, job);
    }
}

void AnswerPool::read(quint64 id, Job& job)
{
    job.state = State::Reading;
    reservedInFlight_ += job.reserved;
    threads_.start(handedOver([this, id, json = job.json, cancelled = job.cancelled, reserved = job.reserved,
                               kept = job.kept] {
        Reading reading{.outcome = Reading::Outcome::Cancelled};
        try {
            // The reservation is the budget, so that answers read side by side stay within theirs together.
            if (!*cancelled)
                reading = Record::read(json, {.budget = reserved, .cancelled = cancelled.get(), .kept = kept});
        } catch (const std::exception&) {
            // Out of memory: the answer is too large for this device, and asking again will not help.
            reading = {.outcome = Reading::Outcome::TooLarge};
        }
        // What nobody waits for any more is released here rather than on the main thread.
        if (*cancelled)
            reading.value.reset();
        QMetaObject::invokeMethod(&threads_, handedOver([this, id, reserved, reading = std::move(reading)]() mutable {
            finished(id, reserved, std::move(reading));
        }),
                                  Qt::QueuedConnection);
    }));
}

void AnswerPool::finished(quint64 id, std::size_t reserved, Reading reading)
{
    if (const auto job = jobs_.find(id); job != jobs_.end()) {
        job->second.state = State::Read;
        job->second.wasRead = true;
        job->second.json = {};
        job->second.reading = std::move(reading);
        answerInOrder();
    } else {
        // Its owner ended while it was read, and what it read goes with this call.
        reading = {};
        reservedInFlight_ -= reserved;
    }
    startWhatFits();
}

// An answer whose owner has ended holds up none that came after it.
void AnswerPool::answerInOrder()
{
    while (!jobs_.empty()) {
        const auto first = jobs_.begin();
        if (first->second.binding->isActive() && first->second.state != State::Read)
            return;
        // A reading counts in the budget until its handler has let it go: until then it takes what another
        // reading would take beside it.
        std::size_t released = 0;
        {
            Job job = std::move(jobs_.extract(first).mapped());
            released = job.wasRead ? job.reserved : 0;
            if (job.binding->isActive()) {
                job.binding->finish();
                UncaughtErrors::guard([&job] { job.done(std::move(job.reading)); });
            }
        }
        reservedInFlight_ -= released;
    }
}
