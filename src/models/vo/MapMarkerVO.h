#pragma once

#include <QString>

struct LatLngVO {
    double lat;
    double lon;
};

/// A listing's marker on the map page.
struct MapMarkerVO {
    /// Unique on the page, which reports a tap by it.
    QString name;
    qint64 id;
    LatLngVO position;
};
