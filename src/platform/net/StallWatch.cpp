/*
 * Bytes that add up to enough push the deadline back; smaller gains leave the timer running.
 */
#include "platform/net/StallWatch.h"

StallWatch::StallWatch(Clock& clock, Duration limit, qint64 enough, Action giveUp)
    : clock_(clock), limit_(limit), enough_(enough), giveUp_(std::move(giveUp))
{
    restart();
}

void StallWatch::moved(qint64 total)
{
    if (total - counted_ < enough_)
        return;
    // With `enough_` 100, totals of 60 and then 110 restart it only at 110.
    counted_ = total;
    restart();
}

void StallWatch::restart()
{
    timer_.clear();
    clock_.after(timer_, limit_, giveUp_);
}
