/*
 * Lets one request at a time through to each address and makes the next ones wait after a refusal.
 * Callers queue up in `whenFree`, and `sendNext` gives the first one still active a ticket. When
 * the last holder lets go of the ticket, its destructor reports to `ended`, which sets the pause
 * and calls `sendNext` again.
 */
#include "flows/Backoff.h"

Backoff::Ticket::~Ticket()
{
    // The weak pointer lets a ticket outlive the queue. An outcome that is neither answered nor
    // refused frees the address but leaves its pause as it was.
    if (const std::shared_ptr<Backoff*> backoff = backoff_.lock())
        (*backoff)->ended(address_, outcome_ == Outcome::Answered, outcome_ == Outcome::Refused);
}

void Backoff::whenFree(ListenerSet& owner, const QString& address, Send send)
{
    addresses_[address].waiting.push_back({owner.bind(), std::move(send)});
    sendNext(address);
}

void Backoff::ended(const QString& address, bool isAnswered, bool isRefused)
{
    const auto found = addresses_.find(address);
    if (found == addresses_.end())
        return;
    Address& state = found->second;
    state.isInFlight = false;
    if (isRefused) {
        // Refusals in a row double the pause: a first pause of 1 s would grow to 2 s, then 4 s, up
        // to the longest. One answer sets it back to zero.
        state.pause = state.pause == 0ms ? FIRST_PAUSE : std::min(2 * state.pause, LONGEST_PAUSE);
        state.freeAt = clock_->now() + state.pause;
    } else if (isAnswered) {
        state.pause = 0ms;
        state.freeAt = 0ms;
    }
    sendNext(address);
}

void Backoff::sendNext(const QString& address)
{
    const auto found = addresses_.find(address);
    if (found == addresses_.end())
        return;
    Address& state = found->second;
    if (state.isInFlight)
        return;
    std::erase_if(state.waiting, [](const Waiting& waiting) { return !waiting.binding->isActive(); });
    if (state.waiting.empty()) {
        // A pause is remembered for the next who asks.
        if (state.pause == 0ms)
            addresses_.erase(found);
        return;
    }
    if (const Duration now = clock_->now(); now < state.freeAt) {
        // Each caller who arrives during a pause gets here, so the old timer is replaced and only
        // one is left to wake the address.
        state.timer.clear();
        clock_->after(state.timer, state.freeAt - now, [this, address] { sendNext(address); });
        return;
    }
    const Waiting next = std::move(state.waiting.front());
    state.waiting.pop_front();
    // Set before the call, because a ticket that ends within it clears the flag. Set afterwards,
    // it would block the address for good.
    state.isInFlight = true;
    next.binding->finish();
    // The ticket may end within the call, and the address with it.
    next.send(std::make_shared<Ticket>(self_, address));
}
