#include "flows/Backoff.h"

Backoff::Ticket::~Ticket()
{
    if (const std::shared_ptr<Backoff*> backoff = backoff_.lock())
        (*backoff)->ended(address_, outcome_ == Outcome::Answered, outcome_ == Outcome::Refused);
}

void Backoff::whenFree(ListenerSet& owner, const QString& address, Send send)
{
    const auto found = addresses_.find(address);
    if (found == addresses_.end() || found->second.pause == 0ms) {
        dispatch(address, send);
        return;
    }
    found->second.waiting.push_back({owner.bind(), std::move(send)});
    sendNext(address);
}

void Backoff::dispatch(const QString& address, const Send& send)
{
    ++addresses_[address].inFlight;
    send(std::make_shared<Ticket>(self_, address));
}

void Backoff::ended(const QString& address, bool isAnswered, bool isRefused)
{
    const auto found = addresses_.find(address);
    if (found == addresses_.end())
        return;
    Address& state = found->second;
    --state.inFlight;
    if (isRefused) {
        state.pause = state.pause == 0ms ? FIRST_PAUSE : std::min(2 * state.pause, LONGEST_PAUSE);
        state.freeAt = clock_->now() + state.pause;
    } else if (isAnswered) {
        state.pause = 0ms;
    }
    sendNext(address);
}

void Backoff::sendNext(const QString& address)
{
    const auto found = addresses_.find(address);
    if (found == addresses_.end())
        return;
    Address& state = found->second;
    std::erase_if(state.waiting, [](const Waiting& waiting) { return !waiting.binding->isActive(); });
    if (state.pause == 0ms) {
        // Answered at last: those that waited go together. Sending may end the owners of others.
        const std::deque<Waiting> waiting = std::exchange(state.waiting, {});
        if (state.inFlight == 0 && waiting.empty())
            addresses_.erase(found);
        for (const Waiting& next : waiting) {
            if (next.binding->isActive()) {
                next.binding->finish();
                dispatch(address, next.send);
            }
        }
        return;
    }
    if (state.inFlight > 0 || state.waiting.empty())
        return;
    if (const Duration now = clock_->now(); now < state.freeAt) {
        state.timer.clear();
        clock_->after(state.timer, state.freeAt - now, [this, address] { sendNext(address); });
        return;
    }
    const Waiting next = std::move(state.waiting.front());
    state.waiting.pop_front();
    next.binding->finish();
    dispatch(address, next.send);
}
