#pragma once

#include <QtGlobal>

#include <cstdio>
#include <ctime>

/// The longest main-thread turn that a test lets pass where the application aims at a frame (16 ms): three frames, far
/// below what each fault that such a test is to find took, and above what a machine that runs every test at once adds.
inline constexpr qint64 MOST_TURN_NS = 48'000'000;

/// Times how long the calling thread held on, as QElapsedTimer would, less the time it stood ready to run while the
/// kernel ran others. The tests run side by side on every core, where a thread can lose tens of milliseconds to its
/// neighbours at any point; that says nothing about the work it was given. Time spent waiting for a lock, a sleep or
/// another thread still counts, as it holds the screen all the same.
class HeldTimer {
public:
    HeldTimer() { restart(); }

    void start() { restart(); }
    void restart() { m_start = now(); }
    [[nodiscard]] qint64 nsecsElapsed() const { return now() - m_start; }
    [[nodiscard]] qint64 elapsed() const { return nsecsElapsed() / 1'000'000; }

private:
    static qint64 now()
    {
        timespec wall{};
        clock_gettime(CLOCK_MONOTONIC, &wall);
        return wall.tv_sec * 1'000'000'000LL + wall.tv_nsec - readyTime();
    }

    /// The second figure of the thread's scheduler statistics: nanoseconds spent ready on a run queue.
    static qint64 readyTime()
    {
        FILE* file = std::fopen("/proc/thread-self/schedstat", "r");
        if (!file)
            return 0;
        long long running = 0;
        long long ready = 0;
        const bool read = std::fscanf(file, "%lld %lld", &running, &ready) == 2;
        std::fclose(file);
        return read ? ready : 0;
    }

    qint64 m_start = 0;
};
