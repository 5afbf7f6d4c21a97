#pragma once

#include <QtGlobal>

#include <ctime>

/// Times the processor time that the calling thread takes, in its own code and in the kernel on its behalf, as in
/// freeing memory: what a piece of work takes from the screen, however busy the machine is. Waiting takes none.
class ProcessorTimer {
public:
    ProcessorTimer() { restart(); }

    void restart() { start_ = now(); }
    [[nodiscard]] qint64 nsecsElapsed() const { return now() - start_; }
    [[nodiscard]] qint64 elapsed() const { return nsecsElapsed() / 1'000'000; }

private:
    static qint64 now()
    {
        timespec used{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        return used.tv_sec * 1'000'000'000LL + used.tv_nsec;
    }

    qint64 start_ = 0;
};
