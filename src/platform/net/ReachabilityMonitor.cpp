#include "platform/net/ReachabilityMonitor.h"

void ReachabilityMonitor::start(const QString& address, Duration interval)
{
    clock_->every(polling_, interval, [this, address] { probe(address); });
    probe(address);
}

void ReachabilityMonitor::probe(const QString& address)
{
    // A slow network is not a missing one: a probe still on its way is left to finish.
    if (probing_.isActive())
        return;
    http_->send(probing_, {.method = "HEAD", .url = address},
                [this](const HttpResponse& response) { report(response.status != 0); });
}

void ReachabilityMonitor::report(bool available)
{
    if (std::exchange(available_, available) != available)
        availabilityChanged.fire(available);
}
