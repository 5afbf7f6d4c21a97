#include "platform/net/HttpClient.h"

#include "platform/net/CurlUrl.h"
#include "platform/net/NetworkThread.h"
#include "platform/net/StallWatch.h"
#include "platform/wiring/UncaughtErrors.h"

#include <deque>
#include <map>

/// The main thread's side: the owners and handlers of the transfers, the queue of each host, and the stall watch of
/// each host's transfers together.
class HttpClient::Engine {
public:
    Engine(Clock& clock, QByteArray userAgent)
        : clock_(clock),
          thread_(
              std::move(userAgent),
              [this](quint64 id, qint64 moved, const HttpResponse& response) { finished(id, moved, response); },
              [this](const std::vector<NetworkThread::Moved>& transfers) { progressed(transfers); })
    {
    }

    ~Engine()
    {
        for (const auto& [id, job] : jobs_)
            job->binding->finish();
    }

    void send(ListenerSet& owner, HttpRequest request, Completion completion, Progress progress)
    {
        const quint64 id = ++lastId_;
        const auto job = std::make_shared<Job>();
        job->completion = std::move(completion);
        job->progress = std::move(progress);
        job->binding = owner.bind([this, id] { take(id); });
        job->host = CurlUrl(request.url).origin();
        job->isPicture = request.isPicture();
        job->request = std::move(request);
        jobs_[id] = job;
        hosts_[job->host].waiting.push_back(id);
        startWaiting(job->host);
    }

    bool isBusy() const { return !jobs_.empty(); }

private:
    struct Job {
        Completion completion;
        Progress progress;
        std::shared_ptr<Binding> binding;
        QByteArray host;
        bool isPicture = false;
        /// Until it starts.
        HttpRequest request;
        std::optional<Duration> started;
        qint64 reported = 0;
    };
    struct Host {
        std::deque<quint64> waiting;
        int running = 0;
        int pictures = 0;
        /// By all its transfers, those that have ended too, since its watch began.
        qint64 moved = 0;
        std::unique_ptr<StallWatch> stallWatch;
    };

    void startWaiting(const QByteArray& key)
    {
        Host& host = hosts_[key];
        for (auto next = host.waiting.begin(); next != host.waiting.end() && host.running < MAX_PER_HOST;) {
            Job& job = *jobs_.at(*next);
            if (job.isPicture && host.pictures == MAX_PICTURES_PER_HOST) {
                ++next;
                continue;
            }
            job.started = clock_.now();
            ++host.running;
            host.pictures += job.isPicture ? 1 : 0;
            thread_.start(*next, std::exchange(job.request, {}));
            next = host.waiting.erase(next);
        }
        // Only transfers under way are watched: waiting in the queue is no stall.
        if (host.running == 0)
            hosts_.erase(key);
        else if (!host.stallWatch)
            watch(key, host);
    }

    void watch(const QByteArray& key, Host& host)
    {
        // A new watch counts from now: what moved before its time is no movement within it.
        host.moved = 0;
        host.stallWatch = std::make_unique<StallWatch>(clock_, STALL_LIMIT, STALL_BYTES, [this, key] { stalled(key); });
    }

    /// Nothing to the host has moved for the whole limit: those of its transfers that have waited that long fail.
    void stalled(const QByteArray& key)
    {
        std::vector<quint64> overdue;
        for (const auto& [id, job] : jobs_) {
            // One that waits in the queue has not begun to wait for the host.
            if (job->host == key && clock_.now() - job->started.value_or(clock_.now()) >= STALL_LIMIT)
                overdue.push_back(id);
        }
        if (const auto host = hosts_.find(key); host != hosts_.end())
            watch(key, host->second);
        // A handler may end any of them, or send more.
        for (const quint64 id : overdue) {
            if (jobs_.contains(id))
                complete(take(id), {});
        }
    }

    void finished(quint64 id, qint64 moved, const HttpResponse& response)
    {
        // An answer that came whole between two reports has moved too. Ending counts for nothing of itself, so that
        // short answers, such as the probe's, keep a trickle beside them going only by their bytes.
        if (const auto found = jobs_.find(id); found != jobs_.end()) {
            count(*found->second, moved);
            complete(take(id, false), response);
        }
    }

    void count(Job& job, qint64 moved)
    {
        Host& host = hosts_.at(job.host);
        host.moved += moved - std::exchange(job.reported, moved);
        host.stallWatch->moved(host.moved);
    }

    void progressed(const std::vector<NetworkThread::Moved>& transfers)
    {
        for (const NetworkThread::Moved& moved : transfers) {
            // A handler may end any of them.
            const auto found = jobs_.find(moved.id);
            if (found == jobs_.end())
                continue;
            const std::shared_ptr<Job> job = found->second;
            // Waiting its turn behind another large picture is no wait for the host.
            if (moved.isWaiting)
                job->started = clock_.now();
            else
                count(*job, moved.moved);
            if (job->progress)
                UncaughtErrors::guard([&] { job->progress(moved.loaded, moved.announced); });
        }
    }

    std::shared_ptr<Job> take(quint64 id, bool isRunning = true)
    {
        auto job = std::move(jobs_.extract(id).mapped());
        job->binding->finish();
        Host& host = hosts_.at(job->host);
        if (job->started) {
            --host.running;
            host.pictures -= job->isPicture ? 1 : 0;
            if (isRunning)
                thread_.cancel(id);
        } else {
            std::erase(host.waiting, id);
        }
        startWaiting(job->host);
        return job;
    }

    static void complete(const std::shared_ptr<Job>& job, const HttpResponse& response)
    {
        UncaughtErrors::guard([&] { job->completion(response); });
    }

    Clock& clock_;
    quint64 lastId_ = 0;
    std::map<quint64, std::shared_ptr<Job>> jobs_;
    std::map<QByteArray, Host> hosts_;
    NetworkThread thread_;
};

HttpClient::HttpClient(Clock& clock, QByteArray userAgent)
{
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    engine_ = std::make_unique<Engine>(clock, std::move(userAgent));
}

HttpClient::~HttpClient() = default;

void HttpClient::send(ListenerSet& owner, HttpRequest request, Completion completion, Progress progress)
{
    engine_->send(owner, std::move(request), std::move(completion), std::move(progress));
}

bool HttpClient::isBusy() const
{
    return engine_->isBusy();
}
