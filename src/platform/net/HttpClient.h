#pragma once

#include "platform/net/Http.h"
#include "platform/wiring/Clock.h"

/// Asynchronous HTTP on libcurl. It speaks http and https only, and never repeats or redirects a request that changes
/// something. The transfers run on a network thread of its own, so that nothing a server sends, however slow, large or
/// packed, holds the main thread: only finished, capped answers come back to it, and progress at a few reports a
/// second. That thread waits in `curl_multi_poll` rather than in an event loop with socket notifiers, so that libcurl
/// keeps its sockets and timers to itself and no Qt object lives there; `curl_multi_wakeup` brings it each request and
/// each cancellation.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    /// `announced` is negative while the answer's size is unknown.
    using Progress = std::function<void(qint64 loaded, qint64 announced)>;

    /// Requests to a host whose transfers together move fewer than `STALL_BYTES` in this long, headers included, have
    /// failed: a silent server and one that trickles alike. Judged by the host rather than by each transfer, since
    /// transfers that share a slow link each get but a share of it.
    static constexpr Duration STALL_LIMIT = 30s;
    /// Some 1 KB a second, or 9 kbit/s. The slowest mobile data moves several times as much in that time (40 kbit/s
    /// moves 150 KB; 256 kbit/s, 960 KB), so a slow but moving answer is never cut short, while a server that would
    /// hold a request open must keep sending in earnest: a byte, or a hundred, a second is given up.
    static constexpr qint64 STALL_BYTES = 32 << 10;
    /// Transfers in flight to one host, as browsers allow; the others wait their turn, so that each of those in
    /// flight gets enough of a slow link to finish.
    static constexpr int MAX_PER_HOST = 6;
    /// Of those, pictures may take no more, so that a request that a screen waits on finds a connection free behind
    /// a screen of photos.
    static constexpr int MAX_PICTURES_PER_HOST = 4;

    HttpClient(Clock& clock, QByteArray userAgent);
    /// Ends the transfers under way at once, without waiting on any server.
    ~HttpClient();

    /// The completion runs exactly once, never from within this call, unless the owner ends first; an owner that ends
    /// ends the transfer.
    void send(ListenerSet& owner, HttpRequest request, Completion completion, Progress progress = {});
    bool isBusy() const;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};
