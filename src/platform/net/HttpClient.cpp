#include "platform/net/HttpClient.h"

#include "platform/net/HttpTransfer.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QSocketNotifier>

/// Joins libcurl's multi interface to the event loop. Handlers run only after libcurl has returned.
class HttpClient::Engine : public QObject {
public:
    Engine(Clock& clock, QByteArray userAgent) : clock_(clock), userAgent_(std::move(userAgent))
    {
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Engine::watchSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Engine::setTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        timer_.setSingleShot(true);
        timer_.callOnTimeout([this] { drive(CURL_SOCKET_TIMEOUT, 0); });
    }

    ~Engine() override
    {
        while (!jobs_.empty())
            take(jobs_.begin()->first);
        curl_multi_cleanup(multi_);
    }

    void send(ListenerSet& owner, HttpRequest request, Completion completion, Progress progress)
    {
        const auto job = std::make_shared<Job>(std::move(request), userAgent_);
        CURL* handle = job->handle();
        job->completion = std::move(completion);
        job->progress = std::move(progress);
        job->binding = owner.bind([this, handle] { take(handle); });
        jobs_[handle] = job;
        restartWatchdog(*job);
        curl_multi_add_handle(multi_, handle);
    }

    bool isBusy() const { return !jobs_.empty(); }

private:
    struct Job : HttpTransfer {
        using HttpTransfer::HttpTransfer;

        Completion completion;
        Progress progress;
        std::shared_ptr<Binding> binding;
        qint64 lastBytesMoved = 0;
        ListenerSet watchdog;
    };

    /// A notifier may be told to go from within its own signal.
    struct RetireNotifier {
        void operator()(QSocketNotifier* notifier) const
        {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    };
    using Notifier = std::unique_ptr<QSocketNotifier, RetireNotifier>;

    static int watchSocket(CURL*, curl_socket_t socket, int wanted, void* self, void*) noexcept
    {
        auto& engine = *static_cast<Engine*>(self);
        engine.watch(socket, QSocketNotifier::Read, wanted == CURL_POLL_IN || wanted == CURL_POLL_INOUT);
        engine.watch(socket, QSocketNotifier::Write, wanted == CURL_POLL_OUT || wanted == CURL_POLL_INOUT);
        return 0;
    }

    static int setTimer(CURLM*, long milliseconds, void* self) noexcept
    {
        QTimer& timer = static_cast<Engine*>(self)->timer_;
        if (milliseconds < 0)
            timer.stop();
        else
            timer.start(Duration(milliseconds));
        return 0;
    }

    void watch(curl_socket_t socket, QSocketNotifier::Type type, bool wanted)
    {
        if (!wanted) {
            notifiers_.erase({socket, type});
        } else if (Notifier& notifier = notifiers_[{socket, type}]; !notifier) {
            notifier.reset(new QSocketNotifier(socket, type, this));
            const int event = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            connect(notifier.get(), &QSocketNotifier::activated, this, [this, socket, event] { drive(socket, event); });
        }
    }

    void drive(curl_socket_t socket, int event)
    {
        int count = 0;
        curl_multi_socket_action(multi_, socket, event, &count);
        reportProgress();
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count))
            complete(message->easy_handle, message->data.result == CURLE_OK);
    }

    void reportProgress()
    {
        for (const auto snapshot = jobs_; const auto& entry : snapshot) {
            Job& job = *entry.second;
            const qint64 moved = job.bytesMoved();
            if (!job.binding->isActive() || std::exchange(job.lastBytesMoved, moved) == moved)
                continue;
            restartWatchdog(job);
            if (job.progress)
                UncaughtErrors::guard([&job] { job.progress(job.bytesLoaded(), job.bytesAnnounced()); });
        }
    }

    void restartWatchdog(Job& job)
    {
        job.watchdog.clear();
        clock_.after(job.watchdog, STALL_LIMIT, [this, handle = job.handle()] { complete(handle, false); });
    }

    void complete(CURL* handle, bool answered)
    {
        const auto job = take(handle);
        const HttpResponse response = answered ? job->takeResponse() : HttpResponse{.wasTooLarge = job->wasTooLarge()};
        UncaughtErrors::guard([&] { job->completion(response); });
    }

    std::shared_ptr<Job> take(CURL* handle)
    {
        auto job = std::move(jobs_.extract(handle).mapped());
        job->binding->finish();
        job->watchdog.clear();
        curl_multi_remove_handle(multi_, handle);
        return job;
    }

    Clock& clock_;
    QByteArray userAgent_;
    CURLM* multi_ = curl_multi_init();
    QTimer timer_;
    std::map<std::pair<curl_socket_t, QSocketNotifier::Type>, Notifier> notifiers_;
    std::map<CURL*, std::shared_ptr<Job>> jobs_;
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
