#include "platform/device/Geolocation.h"

#include "platform/wiring/UncaughtErrors.h"

#include <QCoreApplication>
#include <QGeoPositionInfoSource>

void Geolocation::watch(ListenerSet& owner, Duration interval, std::function<void(GeoPosition)> onUpdate)
{
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(qApp);
    if (!source)
        return;
    owner.bind([source] {
        source->disconnect();
        source->stopUpdates();
        source->deleteLater();
    });

    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated,
                     [onUpdate = std::move(onUpdate)](const QGeoPositionInfo& fix) {
                         const QGeoCoordinate place = fix.coordinate();
                         if (place.isValid())
                             UncaughtErrors::guard([&] { onUpdate({place.latitude(), place.longitude()}); });
                     });
    // A source that was denied access starts again once the user has granted it.
    QObject::connect(source, &QGeoPositionInfoSource::supportedPositioningMethodsChanged, source,
                     &QGeoPositionInfoSource::startUpdates);
    source->setUpdateInterval(static_cast<int>(interval.count()));
    source->startUpdates();
}
