#pragma once

#include "platform/net/HttpClient.h"
#include "platform/wiring/Injector.h"
#include "platform/wiring/Signal.h"

#include <optional>

/// Keeps asking one address whether it is there, and speaks up only when that is news.
class ReachabilityMonitor {
public:
    void start(const QString& address, Duration interval);

    Signal<bool> availabilityChanged;

private:
    void probe(const QString& address);
    void report(bool available);

    Inject<Clock> clock_;
    Inject<HttpClient> http_;
    std::optional<bool> available_;
    ListenerSet polling_;
    ListenerSet probing_;
};
