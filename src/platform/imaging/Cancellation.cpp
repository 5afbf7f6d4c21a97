#include "platform/imaging/Cancellation.h"

#include <QtGlobal>

namespace {

thread_local const std::atomic_bool* current = nullptr;

/// A reader cut short by a cancellation says that the file ended early, which is no fault of the file's.
void quietenCancelledWork()
{
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!Cancellation::isRequested())
                previous(type, context, message);
        });
}

} // namespace

bool Cancellation::isRequested()
{
    return current && current->load(std::memory_order_relaxed);
}

Cancellation::Scope::Scope(const std::atomic_bool& flag) : outer_(std::exchange(current, &flag))
{
    quietenCancelledWork();
}

Cancellation::Scope::~Scope()
{
    current = outer_;
}
