/*
 * Catches what an action throws, logs it and passes the message to the hooks. The hooks share one
 * signal for the whole process, and each lasts as long as its owner's set.
 */
#include "platform/wiring/UncaughtErrors.h"

#include "platform/wiring/Signal.h"

#include <QDebug>

namespace {

Signal<const QString&>& hooks()
{
    static Signal<const QString&> signal;
    return signal;
}

void report(const QString& message) noexcept
{
    qWarning().noquote() << "[UncaughtErrors]" << message;
    // An exception leaving this `noexcept` function would end the process.
    try {
        hooks().fire(message);
    } catch (...) {
        qWarning("[UncaughtErrors] The hook failed too.");
    }
}

} // namespace

void UncaughtErrors::setHook(ListenerSet& owner, std::function<void(const QString&)> hook)
{
    hooks().listen(owner, std::move(hook));
}

void UncaughtErrors::guard(const Action& action) noexcept
{
    try {
        action();
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report("unknown error");
    }
}
