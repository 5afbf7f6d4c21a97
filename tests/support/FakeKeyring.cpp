#include "support/FakeKeyring.h"

#include "platform/wiring/Injector.h"

using Outcome = SecretStore::Outcome;

class FakeKeyring::Front final : public SecretStore {
public:
    explicit Front(FakeKeyring& keyring) : keyring_(keyring) {}

    void read(ListenerSet& owner, const QString& key, OnRead onRead) override
    {
        ++keyring_.reads;
        answer(owner, [this, key, onRead]() -> Action {
            const auto found = keyring_.entries.find(key);
            if (keyring_.mode != Mode::Open)
                return [=, this] { onRead(keyring_.mode == Mode::Locked ? Outcome::Locked : refusal(), {}); };
            if (found == keyring_.entries.end())
                return [onRead] { onRead(Outcome::Missing, {}); };
            return [onRead, secret = found->second] { onRead(Outcome::Done, secret); };
        });
    }

    void write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone) override
    {
        answer(owner, [this, key, secret, onDone]() -> Action {
            if (keyring_.mode == Mode::Open)
                keyring_.entries[key] = secret;
            return [onDone, outcome = keyring_.mode == Mode::Open ? Outcome::Done : refusal()] { onDone(outcome); };
        });
    }

    void remove(ListenerSet& owner, const QString& key, OnDone onDone) override
    {
        answer(owner, [this, key, onDone]() -> Action {
            if (keyring_.mode == Mode::Open)
                keyring_.entries.erase(key);
            const bool done = keyring_.mode == Mode::Open || keyring_.mode == Mode::Locked;
            return [onDone, outcome = done ? Outcome::Done : refusal()] { onDone(outcome); };
        });
    }

    /// A late answer is waited for as a timer is, so that a test of one does not take its time in earnest.
    bool isBusy() const override { return pending_ > 0 && keyring_.delay == 0ms; }

private:
    Outcome refusal() const { return keyring_.mode == Mode::Absent ? Outcome::NoService : Outcome::Refused; }

    /// Carried out even when the owner has ended; only the answer that it returns is dropped then.
    void answer(ListenerSet& owner, const std::function<Action()>& carryOut)
    {
        const auto binding = owner.bind();
        ++pending_;
        // Each question waits for the one before, so that the answers keep their order.
        due_ = std::max(due_, clock().now()) + keyring_.delay;
        clock().after(work_, due_ - clock().now(), [this, binding, carryOut] {
            --pending_;
            const Action reply = carryOut();
            if (binding->isActive()) {
                binding->finish();
                reply();
            }
        });
    }

    static Clock& clock() { return Injector::current().get<Clock>(); }

    FakeKeyring& keyring_;
    ListenerSet work_;
    Duration due_{};
    int pending_ = 0;
};

std::unique_ptr<SecretStore> FakeKeyring::front()
{
    return std::make_unique<Front>(*this);
}
