#pragma once

/// Whether the tests run under AddressSanitizer, which keeps freed memory back on purpose, reserves its shadow in the
/// address space and slows everything down: figures of memory or time, and limits on them, mean nothing then.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool IS_SANITIZED = true;
#else
inline constexpr bool IS_SANITIZED = false;
#endif
