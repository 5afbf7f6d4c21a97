#pragma once

#include "platform/wiring/Clock.h"

/// Gives up on transfers that move fewer than so many bytes in so long, so that a trickle ends as silence does.
class StallWatch {
public:
    /// `giveUp` runs once `limit` has passed without `enough` more bytes, unless the watch ends first.
    StallWatch(Clock& clock, Duration limit, qint64 enough, Action giveUp);

    /// All the bytes moved so far.
    void moved(qint64 total);
    /// Starts the time again, for a transfer that waited on purpose.
    void restart();

private:
    Clock& clock_;
    const Duration limit_;
    const qint64 enough_;
    const Action giveUp_;
    qint64 counted_ = 0;
    ListenerSet timer_;
};
