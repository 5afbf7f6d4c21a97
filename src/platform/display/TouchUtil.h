#pragma once

#include "platform/display/Touch.h"

#include <optional>

/// Tells taps from drags: a tapping finger stays within `TOLERANCE` of its landing point, on either axis.
/// There is one start point, so of two fingers only the later one can tap.
class TouchUtil {
public:
    static constexpr qreal TOLERANCE = 15;

    static bool isWithinTolerance(QPointF travel);

    /// To be shown every step of every finger; true for a step that ends a tap.
    bool isClick(const Touch& touch);

private:
    std::optional<QPointF> start_;
};
