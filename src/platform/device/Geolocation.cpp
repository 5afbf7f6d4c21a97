#include "platform/device/Geolocation.h"

#include "platform/wiring/HandOver.h"
#include "platform/wiring/Log.h"
#include "platform/wiring/QuietLog.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QGeoPositionInfoSource>

namespace {

void startSource(QObject* parent, Duration interval, const std::function<void(GeoPosition)>& report)
{
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(parent);
    if (!source)
        return;
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, [report](const QGeoPositionInfo& fix) {
        if (const QGeoCoordinate place = fix.coordinate(); place.isValid())
            report({place.latitude(), place.longitude()});
    });
    // A source that was denied access starts again once the user has granted it.
    QObject::connect(source, &QGeoPositionInfoSource::supportedPositioningMethodsChanged, source,
                     &QGeoPositionInfoSource::startUpdates);
    source->setUpdateInterval(static_cast<int>(interval.count()));
    source->startUpdates();
}

} // namespace

Geolocation::~Geolocation()
{
    thread_.quit();
    thread_.wait();
}

void Geolocation::watch(ListenerSet& owner, Duration interval, std::function<void(GeoPosition)> onUpdate)
{
    thread_.start();
    auto* holder = new QObject;
    holder->moveToThread(&thread_);
    const auto binding = owner.bind([holder] { holder->deleteLater(); });

    // A QThread object belongs to the thread that made it, so a call queued on it runs on the main thread.
    const auto report = [this, binding, onUpdate = std::move(onUpdate)](GeoPosition position) {
        QMetaObject::invokeMethod(&thread_, handedOver([=] {
            if (binding->isActive())
                UncaughtErrors::guard([&] { onUpdate(position); });
        }));
    };
    const auto start = [=] {
        // Qt's position plug-ins warn about every receiver and service that they do not find, which is no fault here.
        QuietLog::onThisThreadWhile([] { return !debugLog().isDebugEnabled(); });
        startSource(holder, interval, report);
    };
    QMetaObject::invokeMethod(holder, handedOver(start));
}
