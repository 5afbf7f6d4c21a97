#pragma once

#include <atomic>

/// Whether the picture work running on this thread is still wanted. The pool marks each job for as long as it runs;
/// the decoders and the encoder look as they read and write, so that a job whose owner ended, or a pool that goes,
/// stops within milliseconds, however large its picture, and gives nothing.
namespace Cancellation {

/// False on a thread that runs no job.
bool isRequested();

/// Marks the work on this thread, for as long as it lives, as cancelled by `flag`.
class Scope {
public:
    explicit Scope(const std::atomic_bool& flag);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

private:
    const std::atomic_bool* outer_;
};

} // namespace Cancellation
