#pragma once

#include "http/Response.h"
#include "portal/Server.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace portal {

/// Sees every request before the portal does: logs it and applies the faults that tests have ordered.
class Interceptor {
public:
    explicit Interceptor(bool logs) : logs(logs) {}

    /// The answer that replaces the portal's own, if any. Blocks while the request is held.
    std::optional<Response> intercept(const Request& request);

    void open();
    /// Drops the held requests, and all that arrive before the next open().
    void close();

    std::vector<Request> requests() const;
    void clearRequests();
    void inject(Fault fault);
    void clearFaults();
    void release();
    int heldRequests() const;

private:
    const Fault* strikingFault(const Request& request);

    const bool logs;
    mutable std::mutex mutex;
    std::condition_variable released;
    std::vector<Request> log;
    std::vector<Fault> faults;
    int held = 0;
    int releases = 0;
    bool closed = false;
};

} // namespace portal
