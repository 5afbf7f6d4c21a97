#include "platform/wiring/QuietLog.h"

#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace {

thread_local bool (*quietWhile)() = nullptr;

/// Held while the handler goes in, so that a thread that logs in that moment waits for its successor to be known.
std::mutex installing;
std::atomic<QtMessageHandler> successor = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (quietWhile && quietWhile())
        return;
    QtMessageHandler next = successor.load(std::memory_order_acquire);
    if (!next) {
        const std::lock_guard held(installing);
        next = successor.load(std::memory_order_acquire);
    }
    next(type, context, message);
}

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const std::lock_guard held(installing);
        successor.store(qInstallMessageHandler(&handle), std::memory_order_release);
    });
}

} // namespace

void QuietLog::onThisThreadWhile(bool (*when)())
{
    install();
    quietWhile = when;
}
