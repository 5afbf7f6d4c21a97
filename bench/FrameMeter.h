#pragma once

#include "support/Driver.h"
#include "support/ProcessorTimer.h"

/// Runs the application frame by frame and times the main thread.
class FrameMeter : public Driver {
public:
    struct Cost {
        /// Milliseconds of the main thread's processor time, without drawing. On a machine busy with other work, a
        /// thread stands ready now and then for tens of milliseconds while the kernel runs others, and waits as long
        /// for the display server: that time, which says nothing of the work, is left out.
        double work = 0;
        /// Milliseconds until the frame was on the screen.
        double total = 0;
    };

    /// Makes the application on those settings and draws until its first screen is at rest, with frames watched.
    void launch(const Settings& settings);
    /// Launched as the environment sets it, and signed in as the local portal's demo user.
    void launchSignedIn();
    /// Call it once the window exists.
    void watchDrawing();
    /// Does something, and then all that it takes to bring the next frame to the screen.
    Cost frame(const Action& action = [] {});
    /// Draws frames until nothing is under way any more.
    void drawUntilIdle();

private:
    std::atomic_int framesDrawn_ = 0;
    ProcessorTimer drawing_;
    double drawingTime_ = 0;
};
