#pragma once

#include "platform/wiring/ListenerSet.h"

#include <QThreadPool>

#include <map>

/// Runs pure picture work on worker threads and answers on the main thread.
class PicturePool {
public:
    PicturePool();
    ~PicturePool();

    /// `work` must touch nothing but what it holds by value. If it throws, `done` gets an empty result.
    template <class Work, class Done>
    void run(ListenerSet& owner, Work work, Done done)
    {
        const auto result = std::make_shared<std::invoke_result_t<Work>>();
        start(
            owner, [result, work = std::move(work)] { *result = work(); },
            [result, done = std::move(done)] { done(*result); });
    }

    bool isBusy() const { return !waiting_.empty(); }

private:
    struct Waiting {
        std::shared_ptr<Binding> binding;
        Action done;
    };

    void start(ListenerSet& owner, Action work, Action done);
    void answer(quint64 id);

    quint64 lastId_ = 0;
    /// Stays on the main thread, so that no worker ever releases what a handler holds.
    std::map<quint64, Waiting> waiting_;
    QThreadPool threads_;
};
