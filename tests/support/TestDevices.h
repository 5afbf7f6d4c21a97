#pragma once

#include "platform/device/Devices.h"

/// A clock that moves only when it is told to.
class ManualClock final : public Clock {
public:
    Duration now() const override { return now_; }
    QDateTime localTime() const override { return epoch.addMSecs(now_.count()); }

    void advance(Duration step)
    {
        now_ += step;
        runDueTimers();
    }

    /// The local time at which `now` is zero.
    QDateTime epoch = QDateTime::currentDateTime();

private:
    void wakeAt(Duration) override {}

    Duration now_{};
};

/// Reports whatever position the test fires.
class FakeGeolocation final : public Geolocation {
public:
    void watch(ListenerSet& owner, Duration, std::function<void(GeoPosition)> onUpdate) override
    {
        moved.listen(owner, std::move(onUpdate));
    }

    Signal<GeoPosition> moved;
};

class FakeLinkOpener final : public LinkOpener {
public:
    void open(const QUrl& link) override { opened.append(link.toString(QUrl::FullyEncoded)); }

    QStringList opened;
};

class FakeAccelerometer final : public Accelerometer {
public:
    void start() override {}
};
