#include "platform/storage/KeychainSecrets.h"

#include "platform/wiring/UncaughtErrors.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <qt6keychain/keychain.h>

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

QThread* keyringThread = nullptr;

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

KeychainSecrets::KeychainSecrets(QString service) : service_(std::move(service)) {}

KeychainSecrets::~KeychainSecrets() = default;

void KeychainSecrets::read(ListenerSet& owner, const QString& key, OnRead onRead)
{
    const auto makeJob = [service = service_, key]() -> QKeychain::Job* {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        return job;
    };
    ask(owner, makeJob, [onRead = std::move(onRead)](const Result& result) { onRead(result.outcome, result.secret); });
}

void KeychainSecrets::write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone)
{
    const auto makeJob = [service = service_, key, secret]() -> QKeychain::Job* {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(secret);
        return job;
    };
    ask(owner, makeJob, [onDone = std::move(onDone)](const Result& result) { onDone(result.outcome); });
}

void KeychainSecrets::remove(ListenerSet& owner, const QString& key, OnDone onDone)
{
    const auto makeJob = [service = service_, key]() -> QKeychain::Job* {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        return job;
    };
    ask(owner, makeJob, [onDone = std::move(onDone)](const Result& result) {
        // Nothing to remove is what a removal wants.
        onDone(result.outcome == Outcome::Missing ? Outcome::Done : result.outcome);
    });
}

void KeychainSecrets::ask(ListenerSet& owner, MakeJob makeJob, std::function<void(const Result&)> onResult)
{
    ++inFlight_;
    // Runs on the main thread, whatever became of the store and the owner meanwhile.
    auto answer = [this, alive = std::weak_ptr(alive_), binding = owner.bind(), onResult](const Result& result) {
        if (!alive.lock())
            return;
        --inFlight_;
        if (result.outcome != Outcome::Done && result.outcome != Outcome::Missing)
            qWarning().noquote() << "[KeychainSecrets]" << result.error;
        if (binding->isActive()) {
            binding->finish();
            UncaughtErrors::guard([&] { onResult(result); });
        }
    };
    QMetaObject::invokeMethod(
        &keyringContext(),
        [makeJob = std::move(makeJob), answer = std::move(answer)] {
            QKeychain::Job* job = makeJob();
            // Never into a settings file in the clear: the caller has a fallback of its own.
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, job, [answer](QKeychain::Job* finished) {
                const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
                const Result result{outcomeOf(*finished), read ? read->textData() : QString(), finished->errorString()};
                QMetaObject::invokeMethod(
                    qApp, [answer, result] { answer(result); }, Qt::QueuedConnection);
            });
            job->start();
        },
        Qt::QueuedConnection);
}
