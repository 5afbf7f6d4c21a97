#pragma once

#include "platform/storage/SecretStore.h"

#include <vector>

/// A secret store whose questions wait until it is opened, and then go to the store within in the order they were
/// asked. Loading a keyring's library and reaching its bus take time that a launch needs for its first frame.
class HeldSecrets final : public SecretStore {
public:
    explicit HeldSecrets(SecretStore& within) : within_(within) {}
    ~HeldSecrets() override;

    /// Asks what waits, and every later question at once.
    void open();
    bool isOpen() const { return isOpen_; }

    void read(ListenerSet& owner, const QString& key, OnRead onRead) override;
    void write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone) override;
    void remove(ListenerSet& owner, const QString& key, OnDone onDone) override;
    bool isBusy() const override { return !waiting_.empty() || within_.isBusy(); }
    /// Opens first: what waits is asked too.
    void finishAnswers(std::chrono::milliseconds patience) override;

private:
    void ask(Action question);

    SecretStore& within_;
    bool isOpen_ = false;
    std::vector<Action> waiting_;
    /// Owns what is asked of the store within, so that a question whose owner has ended is still carried out, as
    /// that store does; its answer then goes nowhere.
    ListenerSet asked_;
};
