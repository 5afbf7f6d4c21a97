// QProcess starts a program through a clone that shares the parent's memory and holds the parent until the child runs
// the program (vfork's way). ThreadSanitizer takes every clone for a fork of a process with many threads: it ignores
// the child's thread from then on and refuses it new threads. In memory that both share, that state is the parent's,
// which so sees no race any more and dies at its next new thread. This clone stands in front of the sanitizer's for
// that one kind: the child's few steps before it runs the program are ignored, on the parent's account, and the parent
// watches again once it goes on.
#ifdef __SANITIZE_THREAD__

#include <cstdarg>

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
void AnnotateIgnoreSyncBegin(const char* file, int line);
void AnnotateIgnoreSyncEnd(const char* file, int line);
}

namespace {

using Clone = int (*)(int (*)(void*), void*, int, void*, ...);

struct Child {
    int (*run)(void*);
    void* argument;
};

__attribute__((no_sanitize_thread)) int runChild(void* given)
{
    const Child& child = *static_cast<Child*>(given);
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    AnnotateIgnoreSyncBegin(__FILE__, __LINE__);
    return child.run(child.argument);
}

} // namespace

extern "C" __attribute__((no_sanitize_thread)) int clone(int (*run)(void*), void* stack, int flags, void* argument,
                                                         ...) noexcept
{
    va_list rest;
    va_start(rest, argument);
    auto* parentId = va_arg(rest, pid_t*);
    void* threadStorage = va_arg(rest, void*);
    auto* childId = va_arg(rest, pid_t*);
    va_end(rest);

    // The C library's own, and the sanitizer's, which the dynamic linker finds after this one.
    static const auto direct = reinterpret_cast<Clone>(dlsym(dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD), "clone"));
    static const auto watched = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    constexpr int SHARED_UNTIL_EXEC = CLONE_VM | CLONE_VFORK;
    if ((flags & SHARED_UNTIL_EXEC) != SHARED_UNTIL_EXEC || (flags & CLONE_THREAD) != 0)
        return watched(run, stack, flags, argument, parentId, threadStorage, childId);

    Child child{run, argument};
    const int id = direct(&runChild, stack, flags, &child, parentId, threadStorage, childId);
    if (id >= 0) {
        AnnotateIgnoreSyncEnd(__FILE__, __LINE__);
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
    }
    return id;
}

#endif
