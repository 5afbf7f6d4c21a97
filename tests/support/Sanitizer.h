#pragma once

/// Whether the tests run under a sanitizer. AddressSanitizer keeps freed memory back on purpose and reserves its shadow
/// in the address space; every sanitizer slows the code down several times, and unevenly: figures of memory or time,
/// and limits on them, mean nothing then, and a test asserts none.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool IS_SANITIZED = true;
#else
inline constexpr bool IS_SANITIZED = false;
#endif

/// Whether ThreadSanitizer watches. The web engine's own threads, which it cannot see, do not run under it.
#ifdef __SANITIZE_THREAD__
inline constexpr bool IS_THREAD_SANITIZED = true;
#else
inline constexpr bool IS_THREAD_SANITIZED = false;
#endif
