#pragma once

#include <QtGlobal>

#include <ctime>

/// Times the processor time that the calling thread, or the whole process, has used: what the code itself did, however
/// many neighbours shared the cores meanwhile. A bound on work that runs on one thread, or on a pool, is counted so;
/// one on a wait, which uses no processor, is held time (`HeldTimer`).
class ProcessorTimer {
public:
    enum class Of { ThisThread, Process };

    explicit ProcessorTimer(Of of = Of::ThisThread)
        : clock_(of == Of::Process ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID)
    {
        restart();
    }

    void restart() { start_ = now(); }
    [[nodiscard]] qint64 nsecsElapsed() const { return now() - start_; }
    [[nodiscard]] qint64 elapsed() const { return nsecsElapsed() / 1'000'000; }

private:
    [[nodiscard]] qint64 now() const
    {
        timespec used{};
        clock_gettime(clock_, &used);
        return used.tv_sec * 1'000'000'000LL + used.tv_nsec;
    }

    clockid_t clock_;
    qint64 start_ = 0;
};
