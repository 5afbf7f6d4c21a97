#pragma once

#include "platform/wiring/Clock.h"
#include "platform/wiring/Injector.h"

#include <QString>

#include <deque>
#include <map>

/// Spaces the reads of each address. One is in flight at a time, so that whoever asks for an address while it is
/// being fetched learns first how that ended. An answer refused for its size or its encoding, which asking again at
/// once would only fetch again, holds the next back for a pause that doubles with each refusal, up to a minute; an
/// answer that is taken ends the pauses.
class Backoff {
public:
    static constexpr Duration FIRST_PAUSE = 1s;
    static constexpr Duration LONGEST_PAUSE = 60s;

    /// How a request ended, told by the ticket that `whenFree` hands out.
    class Ticket {
    public:
        Ticket(std::weak_ptr<Backoff*> backoff, QString address)
            : backoff_(std::move(backoff)), address_(std::move(address))
        {
        }
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket();

        void answered() { outcome_ = Outcome::Answered; }
        void refused() { outcome_ = Outcome::Refused; }

    private:
        enum class Outcome { Unknown, Answered, Refused };

        std::weak_ptr<Backoff*> backoff_;
        QString address_;
        Outcome outcome_ = Outcome::Unknown;
    };
    using Send = std::function<void(const std::shared_ptr<Ticket>& ticket)>;

    /// Sends once nothing else of the address is in flight and its pause has passed, at once if it can, unless the
    /// owner ends first. The request is in flight until the ticket goes.
    void whenFree(ListenerSet& owner, const QString& address, Send send);

private:
    struct Waiting {
        std::shared_ptr<Binding> binding;
        Send send;
    };
    struct Address {
        bool isInFlight = false;
        /// Zero while it is not held back.
        Duration pause{};
        Duration freeAt{};
        std::deque<Waiting> waiting;
        ListenerSet timer;
    };

    void ended(const QString& address, bool isAnswered, bool isRefused);
    void sendNext(const QString& address);

    Inject<Clock> clock_;
    std::map<QString, Address> addresses_;
    /// The tickets' way back, which ends with this.
    std::shared_ptr<Backoff*> self_ = std::make_shared<Backoff*>(this);
};
