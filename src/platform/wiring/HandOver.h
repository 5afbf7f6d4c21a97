#pragma once

#include <utility>

#ifdef __SANITIZE_THREAD__
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);

/// What `handedOver` gives: the work, passed on from each copy to the next.
template <class Work>
class HandedOver {
public:
    explicit HandedOver(Work&& work) : work_(std::move(work)) { __tsan_release(this); }
    HandedOver(HandedOver&& other) noexcept : work_(std::move(taken(other).work_)) { __tsan_release(this); }
    HandedOver(const HandedOver& other) : work_(taken(other).work_) { __tsan_release(this); }
    HandedOver& operator=(const HandedOver&) = delete;
    HandedOver& operator=(HandedOver&&) = delete;
    ~HandedOver() { __tsan_acquire(this); }

    auto operator()()
    {
        __tsan_acquire(this);
        // Whoever drops the work after it ran, on whichever thread, comes after all that it did.
        struct Ran {
            HandedOver* work;
            ~Ran() { __tsan_release(work); }
        } const ran{this};
        return work_();
    }

private:
    template <class Self>
    static Self& taken(Self& source)
    {
        __tsan_acquire(const_cast<HandedOver*>(&source));
        return source;
    }

    Work work_;
};
#endif

/// Work handed to another thread through Qt: a pool's queue or a queued call. Qt is built without ThreadSanitizer,
/// which so cannot see that everything the sending thread did before happens before the work runs; `handedOver`
/// tells it. Each copy or move of the work takes what its source was given and passes it on at its own address, on
/// whichever thread Qt makes it, and the work runs, or is dropped unrun, after it too has taken it. In other builds
/// it is the work itself.
template <class Work>
auto handedOver(Work work)
{
#ifdef __SANITIZE_THREAD__
    return HandedOver<Work>(std::move(work));
#else
    return work;
#endif
}

/// Work that Qt runs on a thread of its own while the thread that owns the data waits for it, as the scene graph's
/// synchronisation does, goes unwatched between the two: ThreadSanitizer cannot see that wait. Its end is passed on
/// at `owner`, for `takenBack` on the owning thread before the owner goes.
inline void unwatchedBegin()
{
#ifdef __SANITIZE_THREAD__
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
}

inline void unwatchedEnd([[maybe_unused]] void* owner)
{
#ifdef __SANITIZE_THREAD__
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
    AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
    __tsan_release(owner);
#endif
}

inline void takenBack([[maybe_unused]] void* owner)
{
#ifdef __SANITIZE_THREAD__
    __tsan_acquire(owner);
#endif
}
