#include "platform/net/HttpClient.h"

#include "platform/net/NetworkThread.h"
#include "platform/net/StallWatch.h"
#include "platform/wiring/UncaughtErrors.h"

#include <map>

/// The main thread's side: the owners, the handlers and the stall watch of each transfer that the thread runs.
class HttpClient::Engine {
public:
    Engine(Clock& clock, QByteArray userAgent)
        : clock_(clock),
          thread_(
              std::move(userAgent), [this](quint64 id, const HttpResponse& response) { finished(id, response); },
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
        job->stallWatch =
            std::make_unique<StallWatch>(clock_, STALL_LIMIT, STALL_BYTES, [this, id] { complete(take(id), {}); });
        jobs_[id] = job;
        thread_.start(id, std::move(request));
    }

    bool isBusy() const { return !jobs_.empty(); }

private:
    struct Job {
        Completion completion;
        Progress progress;
        std::shared_ptr<Binding> binding;
        std::unique_ptr<StallWatch> stallWatch;
    };

    void finished(quint64 id, const HttpResponse& response)
    {
        if (jobs_.contains(id))
            complete(take(id, false), response);
    }

    void progressed(const std::vector<NetworkThread::Moved>& transfers)
    {
        for (const NetworkThread::Moved& moved : transfers) {
            // A handler may end any of them.
            const auto found = jobs_.find(moved.id);
            if (found == jobs_.end())
                continue;
            const std::shared_ptr<Job> job = found->second;
            if (moved.isWaiting)
                job->stallWatch->restart();
            else
                job->stallWatch->moved(moved.moved);
            if (job->progress)
                UncaughtErrors::guard([&] { job->progress(moved.loaded, moved.announced); });
        }
    }

    std::shared_ptr<Job> take(quint64 id, bool isRunning = true)
    {
        auto job = std::move(jobs_.extract(id).mapped());
        job->binding->finish();
        if (isRunning)
            thread_.cancel(id);
        return job;
    }

    static void complete(const std::shared_ptr<Job>& job, const HttpResponse& response)
    {
        UncaughtErrors::guard([&] { job->completion(response); });
    }

    Clock& clock_;
    quint64 lastId_ = 0;
    std::map<quint64, std::shared_ptr<Job>> jobs_;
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
