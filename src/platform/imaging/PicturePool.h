#pragma once

#include "platform/imaging/PictureCodec.h"
#include "platform/wiring/ListenerSet.h"

#include <QThreadPool>

#include <atomic>
#include <deque>
#include <map>

/// Runs pure picture work on worker threads and answers on the main thread. The work in flight keeps within a budget
/// of memory: each job says what it holds at most, and waits, in the order given, until there is room for it. A job
/// whose owner ends, or that runs when the pool goes, is cancelled (`Cancellation`), and its `done` never runs.
class PicturePool {
public:
    /// More than the largest job of a picture that is only shown, so that two ordinary ones run side by side.
    static constexpr qint64 MEMORY_BUDGET = 384 << 20;
    /// What a job is counted at when it does not say: a thumbnail, a drawing, a list of files.
    static constexpr qint64 SMALL_JOB_BYTES = 4 << 20;

    /// A job that needs more than the whole budget runs alone.
    explicit PicturePool(qint64 budget = MEMORY_BUDGET);
    ~PicturePool();

    /// `work` must touch nothing but what it holds by value. If it throws, `done` gets an empty result.
    template <class Work, class Done>
    void run(ListenerSet& owner, Work work, Done done)
    {
        run(owner, SMALL_JOB_BYTES, std::move(work), std::move(done));
    }

    /// As above, for work that holds up to `bytes` at once.
    template <class Work, class Done>
    void run(ListenerSet& owner, qint64 bytes, Work work, Done done)
    {
        const auto result = std::make_shared<std::invoke_result_t<Work>>();
        start(
            owner, bytes, [result, work = std::move(work)] { *result = work(); },
            [result, done = std::move(done)] { done(*result); });
    }

    /// For work on a file that only its decoder can cost: `plan(file)` reads the header first, as a small job, and a
    /// plan that is refused answers with an empty result; any other has `work(file)` run at the plan's cost. The file
    /// counts in the budget of each job that holds it, whatever the picture inside it takes. It goes from job to job
    /// and is let go by the last on its worker, since freeing a large one holds a thread for milliseconds.
    template <class Plan, class Work, class Done>
    void planAndRun(ListenerSet& owner, const QByteArray& file, Plan plan, Work work, Done done)
    {
        struct Planned {
            DecodePlan decoding;
            /// Only for a plan that is not refused; handed on to the work.
            mutable QByteArray file;
        };
        const qint64 fileBytes = file.size();
        const auto planned = [this, &owner, fileBytes, work = std::move(work), done](const Planned& planned) {
            if (planned.decoding.isRefused()) {
                done(std::invoke_result_t<Work, const QByteArray&>());
                return;
            }
            run(
                owner, planned.decoding.workBytes() + fileBytes,
                [file = std::move(planned.file), work] { return work(file); }, done);
        };
        run(
            owner, SMALL_JOB_BYTES + fileBytes,
            [file, plan = std::move(plan)] {
                const DecodePlan decoding = plan(file);
                return Planned{decoding, decoding.isRefused() ? QByteArray() : file};
            },
            planned);
    }

    bool isBusy() const { return !waiting_.empty(); }
    /// Those queued or under way whose answer is still to come.
    std::size_t jobs() const { return waiting_.size(); }

private:
    struct Waiting {
        std::shared_ptr<Binding> binding;
        Action done;
        qint64 bytes;
    };
    struct Queued {
        quint64 id;
        Action work;
        std::shared_ptr<std::atomic_bool> cancelled;
    };

    void start(ListenerSet& owner, qint64 bytes, Action work, Action done);
    /// Starts the jobs at the head of the queue for which there is room.
    void admit();
    void launch(Queued job);
    void answer(quint64 id);

    const qint64 budget_;
    qint64 inFlight_ = 0;
    quint64 lastId_ = 0;
    std::deque<Queued> queued_;
    /// Stays on the main thread, so that no worker ever releases what a handler holds.
    std::map<quint64, Waiting> waiting_;
    /// What the jobs under way look at, to stop when the pool goes.
    std::map<quint64, std::shared_ptr<std::atomic_bool>> running_;
    QThreadPool threads_;
};
