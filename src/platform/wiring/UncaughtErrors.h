#pragma once

#include "platform/wiring/ListenerSet.h"

#include <QString>

/// Where exceptions end that no application code handles.
namespace UncaughtErrors {

void setHook(ListenerSet& owner, std::function<void(const QString& message)> hook);

/// Runs application code from an entry point of the platform, so that no exception crosses a library's frames.
void guard(const Action& action) noexcept;

} // namespace UncaughtErrors
