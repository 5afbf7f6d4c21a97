#pragma once

#include "platform/net/Http.h"
#include "platform/storage/Record.h"
#include "platform/wiring/ListenerSet.h"

#include <QThreadPool>

#include <atomic>
#include <map>

/// Reads answers as JSON on worker threads, so that a large one does not stop the screen, and hands each back on the
/// main thread in the order in which the answers came.
class AnswerPool {
public:
    /// What an answer's reading holds back from the others: the most that its records can take, from its size. Answers
    /// are read side by side only while what they hold back together stays within the budget of one answer, so a
    /// large one is read alone and the others wait.
    static std::size_t reserveFor(qsizetype bytes, std::size_t budget = MAX_RECORD_BYTES);

    using Done = std::function<void(Reading reading)>;

    AnswerPool();
    /// Stops the readings under way at once.
    ~AnswerPool();

    /// `done` runs exactly once, never from within this call, unless the owner ends first. A reading whose owner ends
    /// stops soon after. Its records may take no more than `budget`, nor than `MAX_RECORD_BYTES`. Where `kept` is
    /// given, members of other names are skipped (see `ReadLimits::kept`).
    void parse(ListenerSet& owner, QByteArray json, Done done, std::size_t budget = MAX_RECORD_BYTES,
               const MemberNames* kept = nullptr);
    bool isBusy() const { return !jobs_.empty(); }

private:
    enum class State { Waiting, Reading, Read };
    struct Job {
        QByteArray json;
        Done done;
        std::shared_ptr<Binding> binding;
        std::shared_ptr<std::atomic_bool> cancelled;
        std::size_t reserved = 0;
        const MemberNames* kept = nullptr;
        State state = State::Waiting;
        /// Whether it was read, and so holds its reservation until what it read is handed on and let go.
        bool wasRead = false;
        Reading reading;
    };

    void startWhatFits();
    void read(quint64 id, Job& job);
    void finished(quint64 id, std::size_t reserved, Reading reading);
    void answerInOrder();

    quint64 lastId_ = 0;
    /// By arrival. Stays on the main thread, so that no worker ever releases what a handler holds.
    std::map<quint64, Job> jobs_;
    std::size_t reservedInFlight_ = 0;
    QThreadPool threads_;
};
