#pragma once

#include "platform/net/Http.h"
#include "platform/wiring/Clock.h"

/// Asynchronous HTTP on libcurl, driven by the Qt event loop. It speaks http and https only, and never repeats
/// or redirects a request that changes something.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    /// `announced` is negative while the answer's size is unknown.
    using Progress = std::function<void(qint64 loaded, qint64 announced)>;

    /// A request that has made no progress for this long has failed.
    static constexpr Duration STALL_LIMIT = 30s;

    HttpClient(Clock& clock, QByteArray userAgent);
    ~HttpClient();

    /// The completion runs exactly once, never from within this call, unless the owner ends first.
    void send(ListenerSet& owner, HttpRequest request, Completion completion, Progress progress = {});
    bool isBusy() const;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};
