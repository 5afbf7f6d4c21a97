#pragma once

#include "platform/storage/Record.h"
#include "support/Driver.h"

class WebView;

/// Looks into the map page, which the engine runs on the real clock and in a process of its own.
class MapPage {
public:
    explicit MapPage(Driver& driver) : driver_(driver) {}

    /// Waits until the page is loaded, stands still and has been drawn with all its tiles and markers.
    WebView& ready(Driver::Where where = Driver::Where::current());
    /// The value of a script expression; a promise is awaited.
    Record evaluate(const QString& expression, Driver::Where where = Driver::Where::current());

    /// Points of the stage at which a finger hits the single markers, or the clusters, that are in view.
    std::vector<QPointF> markers() { return pins("img.leaflet-marker-icon"); }
    std::vector<QPointF> clusters() { return pins(".cluster"); }

private:
    std::vector<QPointF> pins(const QString& selector);

    Driver& driver_;
};
