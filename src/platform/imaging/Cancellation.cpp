#include "platform/imaging/Cancellation.h"

#include "platform/wiring/QuietLog.h"

namespace {

thread_local const std::atomic_bool* current = nullptr;

} // namespace

bool Cancellation::isRequested()
{
    return current && current->load(std::memory_order_relaxed);
}

Cancellation::Scope::Scope(const std::atomic_bool& flag) : outer_(std::exchange(current, &flag))
{
    // A reader cut short by a cancellation says that the file ended early, which is no fault of the file's.
    QuietLog::onThisThreadWhile(&Cancellation::isRequested);
}

Cancellation::Scope::~Scope()
{
    current = outer_;
}
