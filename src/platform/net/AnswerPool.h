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
    /// Reading takes some five times an answer's size. Answers are read side by side only while together they hold no
    /// more than one answer may; the others wait.
    static constexpr qsizetype BYTES_IN_FLIGHT = MAX_ANSWER_BYTES;

    /// Empty for a text that is not JSON.
    using Done = std::function<void(std::optional<Record> value)>;

    AnswerPool();
    ~AnswerPool();

    /// `done` runs exactly once, never from within this call, unless the owner ends first.
    void parse(ListenerSet& owner, QByteArray json, Done done);
    bool isBusy() const { return !jobs_.empty(); }

private:
    enum class State { Waiting, Reading, Read };
    struct Job {
        QByteArray json;
        Done done;
        std::shared_ptr<Binding> binding;
        std::shared_ptr<std::atomic_bool> cancelled;
        State state = State::Waiting;
        std::optional<Record> value;
    };

    void startWhatFits();
    void read(quint64 id, Job& job);
    void finished(quint64 id, qsizetype size, std::optional<Record> value);
    void answerInOrder();

    quint64 lastId_ = 0;
    /// By arrival. Stays on the main thread, so that no worker ever releases what a handler holds.
    std::map<quint64, Job> jobs_;
    qsizetype bytesInFlight_ = 0;
    QThreadPool threads_;
};
