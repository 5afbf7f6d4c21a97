#pragma once

#include "platform/wiring/Clock.h"

#include <deque>

/// The speed of a finger along one axis over its last moments.
class VelocityTracker {
public:
    void reset() { samples_.clear(); }

    void add(Duration time, qreal position)
    {
        samples_.emplace_back(time, position);
        while (time - samples_.front().first > 100ms)
            samples_.pop_front();
    }

    /// Pixels per millisecond; 0 for a finger that had come to rest.
    qreal velocity() const
    {
        const auto elapsed = samples_.empty() ? 0 : (samples_.back().first - samples_.front().first).count();
        return elapsed > 0 ? (samples_.back().second - samples_.front().second) / static_cast<qreal>(elapsed) : 0;
    }

private:
    std::deque<std::pair<Duration, qreal>> samples_;
};
