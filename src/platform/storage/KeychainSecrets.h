#pragma once

#include "platform/storage/SecretStore.h"

#include <QDeadlineTimer>

#include <chrono>

namespace QKeychain {
class Job;
}

/// The Secret Service of the desktop (or the keychain of another system), through QtKeychain, which runs its jobs
/// one at a time, so that a sign-out's removal never overtakes the write of the sign-in before it.
///
/// The jobs run on a thread of their own. The library does its key exchange with the service and its bus traffic in
/// callbacks on the thread that asked, which on the main thread would hold a launch up by some twenty milliseconds.
class KeychainSecrets final : public SecretStore {
public:
    /// How long the end of the store waits for the jobs already asked, such as the removal of a sign-out just
    /// before the application quits.
    static constexpr std::chrono::milliseconds FINISHING_TIME{2000};

    explicit KeychainSecrets(QString service);
    /// Waits for the jobs already asked, up to `FINISHING_TIME`, or to the end of `finishAnswers`' patience.
    ~KeychainSecrets() override;

    void read(ListenerSet& owner, const QString& key, OnRead onRead) override;
    void write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone) override;
    void remove(ListenerSet& owner, const QString& key, OnDone onDone) override;
    bool isBusy() const override { return inFlight_ > 0; }
    /// Waits for the jobs, up to the patience, and hands their answers over at once, outside the event loop.
    void finishAnswers(std::chrono::milliseconds patience) override;

private:
    /// What the keyring's thread learnt of one job.
    struct Result {
        Outcome outcome;
        QString secret;
        QString error;
    };
    struct Running;
    enum class Kind { Read, Write, Remove };
    using MakeJob = std::function<QKeychain::Job*()>;

    void ask(ListenerSet& owner, Kind kind, MakeJob makeJob, std::function<void(const Result&)> onResult);

    QString service_;
    int inFlight_ = 0;
    /// When the end of the run stops waiting for the keyring.
    QDeadlineTimer finishBy_{QDeadlineTimer::Forever};
    /// Tells a late answer whether the store still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    /// Whether a Secret Service answered this run: a failure after that is a refusal, never the want of a keyring.
    /// Only the keyring's thread touches it.
    std::shared_ptr<bool> answered_ = std::make_shared<bool>(false);
    /// The jobs that the keyring's thread has yet to finish.
    std::shared_ptr<Running> running_;
};
