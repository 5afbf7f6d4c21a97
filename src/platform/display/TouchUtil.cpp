/*
 * Measures steps against one remembered landing point, which a move beyond the tolerance erases,
 * so a finger that strays by 16 and comes back makes no tap.
 */
#include "platform/display/TouchUtil.h"

bool TouchUtil::isWithinTolerance(QPointF travel)
{
    return std::abs(travel.x()) <= TOLERANCE && std::abs(travel.y()) <= TOLERANCE;
}

bool TouchUtil::isClick(const Touch& touch)
{
    if (touch.phase == Touch::Phase::Began)
        start_ = touch.position;
    const bool near = start_ && isWithinTolerance(touch.position - *start_);
    if (touch.phase == Touch::Phase::Moved && !near)
        start_.reset();
    return touch.phase == Touch::Phase::Ended && near;
}
