#pragma once

#include "platform/wiring/ListenerSet.h"

#include <QString>

#include <chrono>

/// Secrets kept out of the application's files, in the system's keyring. Every answer comes later, on the main
/// thread, unless its owner has ended; the questions are answered in the order they were asked, and a question whose
/// owner has ended is still carried out, even when the store ends soon after: its end waits a little for them.
class SecretStore {
public:
    enum class Outcome {
        Done,
        /// There is no such entry.
        Missing,
        /// The keyring is locked: a read cannot tell whether it holds the entry, and a write is not done.
        Locked,
        /// A keyring is there but would not do it: the user said no, or it failed.
        Refused,
        /// No keyring answers, as on a machine without a desktop session.
        NoService,
    };
    using OnRead = std::function<void(Outcome outcome, const QString& secret)>;
    using OnDone = std::function<void(Outcome outcome)>;

    virtual ~SecretStore() = default;

    virtual void read(ListenerSet& owner, const QString& key, OnRead onRead) = 0;
    virtual void write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone) = 0;
    virtual void remove(ListenerSet& owner, const QString& key, OnDone onDone) = 0;
    /// Whether a question waits for its answer.
    virtual bool isBusy() const = 0;
    /// At the end of the run, before the answers' owners go: gives them the answers that come within the patience,
    /// so that what a late answer would have stored is stored.
    virtual void finishAnswers(std::chrono::milliseconds patience) { static_cast<void>(patience); }
};
