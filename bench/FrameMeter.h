#pragma once

#include "support/Driver.h"

#include <QElapsedTimer>

/// Runs the application frame by frame and times the main thread.
class FrameMeter : public Driver {
public:
    struct Cost {
        /// Milliseconds on the main thread, without drawing or waiting for it.
        double work = 0;
        /// Milliseconds until the frame was on the screen.
        double total = 0;
    };

    /// Makes the application on those settings and draws until its first screen is at rest, with frames watched.
    void launch(const Settings& settings);
    /// Call it once the window exists.
    void watchDrawing();
    /// Does something, and then all that it takes to bring the next frame to the screen.
    Cost frame(const Action& action = [] {});
    /// Draws frames until nothing is under way any more.
    void drawUntilIdle();

private:
    std::atomic_int framesDrawn_ = 0;
    QElapsedTimer drawing_;
    QElapsedTimer waiting_;
    double drawingTime_ = 0;
};
