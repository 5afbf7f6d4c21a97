/*
 * Queues each question as a closure until opened, then passes it to the store within. Questions go
 * out under `asked_`, while the answer is bound to the caller's owner at the time of asking, so an
 * owner that ends during the wait loses only the answer.
 */
#include "platform/storage/HeldSecrets.h"

namespace {

/// An answer for the asker alone, once, unless its owner has ended.
template <class... Args>
std::function<void(Args...)> forOwner(ListenerSet& owner, std::function<void(Args...)> answer)
{
    return [binding = owner.bind(), answer = std::move(answer)](Args... args) {
        if (!binding->isActive())
            return;
        // Finished first, so a repeated call finds the binding inactive.
        binding->finish();
        answer(args...);
    };
}

} // namespace

HeldSecrets::~HeldSecrets()
{
    // A write that waited still lands.
    open();
}

void HeldSecrets::open()
{
    // Set before the loop, so a question asked while it runs goes straight through instead of into
    // the emptied list.
    isOpen_ = true;
    for (const Action& question : std::exchange(waiting_, {}))
        question();
}

void HeldSecrets::read(ListenerSet& owner, const QString& key, OnRead onRead)
{
    ask([this, key, onRead = forOwner(owner, std::move(onRead))] { within_.read(asked_, key, onRead); });
}

void HeldSecrets::write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone)
{
    ask([this, key, secret, onDone = forOwner(owner, std::move(onDone))] {
        within_.write(asked_, key, secret, onDone);
    });
}

void HeldSecrets::remove(ListenerSet& owner, const QString& key, OnDone onDone)
{
    ask([this, key, onDone = forOwner(owner, std::move(onDone))] { within_.remove(asked_, key, onDone); });
}

void HeldSecrets::finishAnswers(std::chrono::milliseconds patience)
{
    open();
    within_.finishAnswers(patience);
}

void HeldSecrets::ask(Action question)
{
    if (isOpen_)
        question();
    else
        waiting_.push_back(std::move(question));
}
