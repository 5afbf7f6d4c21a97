#include "platform/imaging/Cancellation.h"

namespace {
thread_local const std::atomic_bool* current = nullptr;
} // namespace

bool Cancellation::isRequested()
{
    return current && current->load(std::memory_order_relaxed);
}

Cancellation::Scope::Scope(const std::atomic_bool& flag) : outer_(std::exchange(current, &flag)) {}

Cancellation::Scope::~Scope()
{
    current = outer_;
}
