#pragma once

#include "platform/net/Http.h"

#include <QObject>

#include <curl/curl.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class HttpTransfer;

/// The one thread on which transfers run. Only it touches libcurl's handles: it drives a multi handle with
/// `curl_multi_poll`, which the main thread interrupts with `curl_multi_wakeup` when it hands a request over or takes
/// one back. Bodies are decoded and capped here; what the main thread learns comes to it by queued calls.
class NetworkThread {
public:
    /// Bytes sent and received so far, headers included, and the body as decoded: its size and its announced size,
    /// negative while unknown.
    struct Moved {
        quint64 id = 0;
        qint64 moved = 0;
        qint64 loaded = 0;
        qint64 announced = -1;
        /// Waiting for its turn to take in a large answer, which is no stall.
        bool isWaiting = false;
    };
    /// With the bytes that the transfer moved in all, which no report may have told yet.
    using Finished = std::function<void(quint64 id, qint64 moved, HttpResponse response)>;
    using Progressed = std::function<void(const std::vector<Moved>& transfers)>;

    /// The reports never come more often than this, each on all the transfers that have moved since the last.
    static constexpr std::chrono::milliseconds PROGRESS_INTERVAL{50};

    /// Both run on the main thread, in the order in which the thread told them.
    NetworkThread(QByteArray userAgent, Finished finished, Progressed progressed);
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;
    /// Ends every transfer where it stands, without waiting on any server.
    ~NetworkThread();

    void start(quint64 id, HttpRequest request);
    /// Ends the transfer; a report already on its way may still come.
    void cancel(quint64 id);

private:
    struct Orders {
        std::vector<std::pair<quint64, HttpRequest>> starts;
        std::vector<quint64> cancels;
        bool quitting = false;
    };
    struct Running {
        std::unique_ptr<HttpTransfer> transfer;
        qint64 reported = 0;
    };

    void order(const std::function<void(Orders&)>& change);
    void run(const std::function<void()>& ready);
    /// False once the thread is to end.
    bool carryOut();
    void end(quint64 id);
    /// Whether the transfer may take in a large answer now; if not, it is resumed in its turn.
    bool takeTurn(quint64 id);
    void passTurn();
    void collectFinished();
    void reportProgress();
    void tell(std::function<void()> report);

    const QByteArray userAgent_;
    const Finished finished_;
    const Progressed progressed_;
    /// On the main thread; the queued calls go through it.
    QObject answerer_;

    std::mutex mutex_;
    Orders orders_;
    CURLM* multi_ = nullptr;

    // The thread's own.
    std::map<quint64, Running> running_;
    std::map<CURL*, quint64> ids_;
    /// The transfer that takes in a large answer, 0 for none, and those that wait to, in the order they came.
    quint64 largeTurn_ = 0;
    std::deque<quint64> waitingForTurn_;
    std::chrono::steady_clock::time_point lastReport_;

    std::thread thread_;
};
