#include "platform/storage/KeychainSecrets.h"

#include "platform/wiring/UncaughtErrors.h"

#include <QDebug>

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

} // namespace

KeychainSecrets::KeychainSecrets(QString service) : service_(std::move(service)) {}

KeychainSecrets::~KeychainSecrets() = default;

void KeychainSecrets::read(ListenerSet& owner, const QString& key, OnRead onRead)
{
    auto* job = new QKeychain::ReadPasswordJob(service_, &jobs_);
    job->setKey(key);
    enqueue(owner, job, [onRead = std::move(onRead)](Outcome outcome, QKeychain::Job& finished) {
        const QString secret = static_cast<QKeychain::ReadPasswordJob&>(finished).textData();
        onRead(outcome, outcome == Outcome::Done ? secret : QString());
    });
}

void KeychainSecrets::write(ListenerSet& owner, const QString& key, const QString& secret, OnDone onDone)
{
    auto* job = new QKeychain::WritePasswordJob(service_, &jobs_);
    job->setKey(key);
    job->setTextData(secret);
    enqueue(owner, job, [onDone = std::move(onDone)](Outcome outcome, QKeychain::Job&) { onDone(outcome); });
}

void KeychainSecrets::remove(ListenerSet& owner, const QString& key, OnDone onDone)
{
    auto* job = new QKeychain::DeletePasswordJob(service_, &jobs_);
    job->setKey(key);
    enqueue(owner, job, [onDone = std::move(onDone)](Outcome outcome, QKeychain::Job&) {
        // Nothing to remove is what a removal wants.
        onDone(outcome == Outcome::Missing ? Outcome::Done : outcome);
    });
}

void KeychainSecrets::enqueue(ListenerSet& owner, QKeychain::Job* job, OnFinished onFinished)
{
    // Never written to a settings file in the clear: the caller keeps its own fallback.
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    const auto binding = owner.bind();
    QObject::connect(job, &QKeychain::Job::finished, job, [this, binding, onFinished](QKeychain::Job* finished) {
        running_ = nullptr;
        finished->deleteLater();
        const Outcome outcome = outcomeOf(*finished);
        if (outcome != Outcome::Done && outcome != Outcome::Missing)
            qWarning().noquote() << "[KeychainSecrets]" << finished->errorString();
        if (binding->isActive()) {
            binding->finish();
            UncaughtErrors::guard([&] { onFinished(outcome, *finished); });
        }
        startNext();
    });
    waiting_.emplace_back([this, job] {
        running_ = job;
        job->start();
    });
    if (!running_)
        startNext();
}

void KeychainSecrets::startNext()
{
    if (waiting_.empty())
        return;
    const auto start = std::move(waiting_.front());
    waiting_.pop_front();
    start();
}
