#pragma once

#include "platform/storage/SecretStore.h"

#include <QObject>

#include <deque>

namespace QKeychain {
class Job;
}

/// The Secret Service of the desktop (or the keychain of another system), through QtKeychain. Its jobs run one at a
/// time, so that a sign-out's removal can never overtake the write of the sign-in before it.
class KeychainSecrets final : public SecretStore {
public:
    explicit KeychainSecrets(QString service);
    ~KeychainSecrets() override;

    void read(ListenerSet& owner, const QString& key, OnRead onRead) override;
    void write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone) override;
    void remove(ListenerSet& owner, const QString& key, OnDone onDone) override;
    bool isBusy() const override { return running_ || !waiting_.empty(); }

private:
    using OnFinished = std::function<void(Outcome, QKeychain::Job&)>;

    void enqueue(ListenerSet& owner, QKeychain::Job* job, OnFinished onFinished);
    void startNext();

    QString service_;
    /// Parent of every job, so that none outlives the store.
    QObject jobs_;
    std::deque<std::function<void()>> waiting_;
    QKeychain::Job* running_ = nullptr;
};
