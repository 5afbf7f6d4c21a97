#pragma once

#include "support/Sanitizer.h"

#include <chrono>

/// How long, in real time, a test waits for what must come about before it says that it never came. Tried on a machine
/// whose other work kept twice as many processes busy as it had cores, where a wait took up to three times as long as
/// on an idle one; a sanitizer slows the code down several times more. So a wait fails only for what never comes.
inline constexpr std::chrono::milliseconds PATIENCE = std::chrono::seconds(IS_SANITIZED ? 240 : 120);
/// The same in whole seconds, for `alarm`.
inline constexpr unsigned PATIENCE_SECONDS = std::chrono::duration_cast<std::chrono::seconds>(PATIENCE).count();
