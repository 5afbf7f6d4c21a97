#include "platform/storage/KeychainSecrets.h"

#include "platform/wiring/HandOver.h"
#include "platform/wiring/Log.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

SecretStore::Outcome outcomeOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Outcome::Done;
    case QKeychain::EntryNotFound:
        return SecretStore::Outcome::Missing;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecretStore::Outcome::Refused;
    default:
        // What a missing bus or a bus without the service gives; a keyring that cannot be used counts as none.
        return SecretStore::Outcome::NoService;
    }
}

/// Whether a session bus is there to ask. Without one the libraries below would try to start a bus of their own,
/// and fail with a message on every question.
bool hasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

/// The library gives no error of its own for a locked keyring; the service itself tells. Runs on the keyring's
/// thread, on a connection of its own.
bool isDefaultCollectionLocked()
{
    const QString name = "domivo-keyring-check";
    bool locked = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        QDBusMessage ask =
            QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets/aliases/default",
                                           "org.freedesktop.DBus.Properties", "Get");
        ask << QString("org.freedesktop.Secret.Collection") << QString("Locked");
        constexpr int TIMEOUT_MS = 1000;
        const QDBusMessage reply = bus.call(ask, QDBus::Block, TIMEOUT_MS);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            locked = reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    }
    QDBusConnection::disconnectFromBus(name);
    return locked;
}

/// Whether a Secret Service is on the bus. The library tells no service apart from one that failed or did not answer
/// in time, and a token must not go into the file in the clear beside a keyring that is there. Runs on the keyring's
/// thread, on a connection of its own.
bool isServiceThere()
{
    const QString name = "domivo-keyring-owner";
    bool there = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        QDBusMessage ask = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "NameHasOwner");
        ask << QString("org.freedesktop.secrets");
        constexpr int TIMEOUT_MS = 1000;
        const QDBusMessage reply = bus.call(ask, QDBus::Block, TIMEOUT_MS);
        there = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                reply.arguments().constFirst().toBool();
    }
    QDBusConnection::disconnectFromBus(name);
    return there;
}

/// Said once in a run, since every sign-in would say it again.
void sayNoKeyring(const QString& reason)
{
    static std::atomic_bool said = false;
    if (said.exchange(true))
        return;
    qWarning().noquote() << "[KeychainSecrets] No keyring answers, so the token stays in the application's private"
                            " file.";
    qCDebug(debugLog).noquote() << "[KeychainSecrets]" << reason;
}

QThread* keyringThread = nullptr;

/// Where the answers wait on the main thread, apart from everything else posted there, so that the end of the run
/// can hand over these alone.
QObject& answerContext()
{
    static auto* const context = new QObject;
    return *context;
}

/// One for the process: the library keeps its queue of jobs on the thread of the first.
QObject& keyringContext()
{
    static QObject* context = [] {
        keyringThread = new QThread;
        keyringThread->setObjectName("keyring");
        keyringThread->start();
        auto* created = new QObject;
        created->moveToThread(keyringThread);
        qAddPostRoutine([] {
            keyringThread->quit();
            keyringThread->wait();
        });
        return created;
    }();
    return *context;
}

} // namespace

struct KeychainSecrets::Running {
    std::mutex mutex;
    std::condition_variable finished;
    int jobs = 0;

    void add()
    {
        const std::scoped_lock lock(mutex);
        ++jobs;
    }

    void end()
    {
        {
            const std::scoped_lock lock(mutex);
            --jobs;
        }
        finished.notify_all();
    }
};

KeychainSecrets::KeychainSecrets(QString service) : service_(std::move(service)), running_(std::make_shared<Running>())
{
    // Made here, on the main thread, where the answers are to run.
    answerContext();
}

void KeychainSecrets::finishAnswers(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    // The end of the store waits within the same time, not as long again.
    finishBy_ = deadline;
    // An answer may ask again, as a sign-in's write is followed by nothing, but another owner's may.
    while (inFlight_ > 0) {
        {
            std::unique_lock lock(running_->mutex);
            running_->finished.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                          [this] { return running_->jobs == 0; });
        }
        const int before = inFlight_;
        QCoreApplication::sendPostedEvents(&answerContext(), QEvent::MetaCall);
        if (deadline.hasExpired() || inFlight_ == before)
            break;
    }
}

KeychainSecrets::~KeychainSecrets()
{
    const QDeadlineTimer deadline = std::min(finishBy_, QDeadlineTimer(FINISHING_TIME));
    std::unique_lock lock(running_->mutex);
    if (!running_->finished.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                       [this] { return running_->jobs == 0; }))
        qWarning("[KeychainSecrets] The keyring did not finish in time.");
}

void KeychainSecrets::read(ListenerSet& owner, const QString& key, OnRead onRead)
{
    const auto makeJob = [service = service_, key]() -> QKeychain::Job* {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        return job;
    };
    ask(owner, Kind::Read, makeJob,
        [onRead = std::move(onRead)](const Result& result) { onRead(result.outcome, result.secret); });
}

void KeychainSecrets::write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone)
{
    const auto makeJob = [service = service_, key, secret]() -> QKeychain::Job* {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(secret);
        return job;
    };
    ask(owner, Kind::Write, makeJob, [onDone = std::move(onDone)](const Result& result) { onDone(result.outcome); });
}

void KeychainSecrets::remove(ListenerSet& owner, const QString& key, OnDone onDone)
{
    const auto makeJob = [service = service_, key]() -> QKeychain::Job* {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        return job;
    };
    ask(owner, Kind::Remove, makeJob, [onDone = std::move(onDone)](const Result& result) {
        // Nothing to remove is what a removal wants.
        onDone(result.outcome == Outcome::Missing ? Outcome::Done : result.outcome);
    });
}

void KeychainSecrets::ask(ListenerSet& owner, Kind kind, MakeJob makeJob, std::function<void(const Result&)> onResult)
{
    ++inFlight_;
    // Runs on the main thread, whatever became of the store and the owner meanwhile.
    auto answer = [this, alive = std::weak_ptr(alive_), binding = owner.bind(), onResult, kind](const Result& result) {
        if (!alive.lock())
            return;
        --inFlight_;
        // A removal finds nothing to do where there is no keyring, and has nothing to say.
        if (result.outcome == Outcome::NoService && kind != Kind::Remove)
            sayNoKeyring(result.error);
        else if (result.outcome == Outcome::Locked)
            qWarning("[KeychainSecrets] The keyring is locked.");
        else if (result.outcome == Outcome::Refused)
            qWarning().noquote() << "[KeychainSecrets] The keyring would not do it:" << result.error;
        if (binding->isActive()) {
            binding->finish();
            UncaughtErrors::guard([&] { onResult(result); });
        }
    };
    if (!hasSessionBus()) {
        QMetaObject::invokeMethod(&answerContext(), handedOver([answer] {
            answer({Outcome::NoService, {}, "There is no session bus."});
        }),
                                  Qt::QueuedConnection);
        return;
    }
    running_->add();
    QMetaObject::invokeMethod(
        &keyringContext(),
        handedOver([makeJob = std::move(makeJob), answer = std::move(answer), running = running_,
                    answered = answered_] {
            // A keyring that dies during the job has left the bus by the time its failure is judged: whether one
            // was there is asked first.
            if (!*answered)
                *answered = isServiceThere();
            QKeychain::Job* job = makeJob();
            // Never into a settings file in the clear: the caller has a fallback of its own.
            job->setInsecureFallback(false);
            QObject::connect(
                job, &QKeychain::Job::finished, job, [answer, running, answered](QKeychain::Job* finished) {
                    const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
                    Result result{outcomeOf(*finished), read ? read->textData() : QString(), finished->errorString()};
                    // A read finds nothing and a write is refused alike, for a locked keyring or for another reason.
                    const bool mayBeLocked =
                        read != nullptr ? result.outcome == Outcome::Missing : result.outcome == Outcome::Refused;
                    if (mayBeLocked && isDefaultCollectionLocked())
                        result.outcome = Outcome::Locked;
                    else if (result.outcome == Outcome::NoService && (*answered || isServiceThere()))
                        result.outcome = Outcome::Refused;
                    *answered = *answered || result.outcome != Outcome::NoService;
                    // Posted before the job counts as ended, so that whoever waits for the jobs finds its answer there.
                    QMetaObject::invokeMethod(&answerContext(), handedOver([answer, result] { answer(result); }),
                                              Qt::QueuedConnection);
                    running->end();
                });
            job->start();
        }),
        Qt::QueuedConnection);
}
