#pragma once

#include "platform/storage/SecretStore.h"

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
    explicit KeychainSecrets(QString service);
    ~KeychainSecrets() override;

    void read(ListenerSet& owner, const QString& key, OnRead onRead) override;
    void write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone) override;
    void remove(ListenerSet& owner, const QString& key, OnDone onDone) override;
    bool isBusy() const override { return inFlight_ > 0; }

private:
    /// What the keyring's thread learnt of one job.
    struct Result {
        Outcome outcome;
        QString secret;
        QString error;
    };
    using MakeJob = std::function<QKeychain::Job*()>;

    void ask(ListenerSet& owner, MakeJob makeJob, std::function<void(const Result&)> onResult);

    QString service_;
    int inFlight_ = 0;
    /// Tells a late answer whether the store still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
