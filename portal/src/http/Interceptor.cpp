/*
 * Decides for each request whether the portal answers it, or a fault or a broken connection takes
 * its place. One mutex guards the log, the faults and the counters; a thread held in intercept()
 * gives it up while it waits, which lets release() and close() reach it. Logging comes first, so
 * dropped requests are in the log too.
 */
#include "http/Interceptor.h"

namespace portal {
namespace {

bool matches(const Fault& fault, const Request& request)
{
    // An empty method fits all but HEAD. The condition runs under the mutex, so it must not call
    // back into the interceptor.
    return (fault.method.empty() ? request.method != "HEAD" : request.method == fault.method) &&
           request.target.find(fault.targetContains) != std::string::npos && (!fault.when || fault.when(request));
}

} // namespace

std::optional<Response> Interceptor::intercept(const Request& request)
{
    std::unique_lock lock(mutex);
    if (logs && request.method != "HEAD")
        log.push_back(request);
    if (closed)
        return Response{.dropped = true};
    const Fault* fault = strikingFault(request);
    if (!fault)
        return std::nullopt;
    if (fault->kind == Fault::Kind::Answer)
        return Response{.status = fault->status,
                        .body = fault->body,
                        .contentType = fault->contentType,
                        .headers = fault->headers,
                        .unannounced = fault->unannounced,
                        .trickleBytes = fault->trickleBytes,
                        .tricklePause = fault->tricklePause};
    if (fault->kind == Fault::Kind::Hold) {
        ++held;
        // Comparing a count frees only the requests held before a release. The fault is not read
        // after the wait, as inject() may have moved it meanwhile.
        const int releasesBefore = releases;
        released.wait(lock, [&] { return closed || releases != releasesBefore; });
        if (releases != releasesBefore)
            return std::nullopt;
    }
    return Response{.dropped = true};
}

const Fault* Interceptor::strikingFault(const Request& request)
{
    for (Fault& fault : faults) {
        if (fault.times == 0 || !matches(fault, request))
            continue;
        // A skipped request still goes on to the later faults. With skip 1 and times 1 the first
        // match passes, the second is struck and the third passes; a negative times never runs
        // out.
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (fault.times > 0)
            --fault.times;
        return &fault;
    }
    return nullptr;
}

void Interceptor::open()
{
    const std::lock_guard lock(mutex);
    closed = false;
}

void Interceptor::close()
{
    const std::lock_guard lock(mutex);
    closed = true;
    held = 0;
    released.notify_all();
}

std::vector<Request> Interceptor::requests() const
{
    const std::lock_guard lock(mutex);
    return log;
}

void Interceptor::clearRequests()
{
    const std::lock_guard lock(mutex);
    log.clear();
}

void Interceptor::inject(Fault fault)
{
    const std::lock_guard lock(mutex);
    faults.push_back(std::move(fault));
}

void Interceptor::clearFaults()
{
    const std::lock_guard lock(mutex);
    faults.clear();
}

void Interceptor::release()
{
    const std::lock_guard lock(mutex);
    ++releases;
    held = 0;
    released.notify_all();
}

int Interceptor::heldRequests() const
{
    const std::lock_guard lock(mutex);
    return held;
}

} // namespace portal
