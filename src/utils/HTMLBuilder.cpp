/*
 * Assembles the map page from a fixed template, the folder that its relative links start from, and
 * the script tags of one map service. An empty mapScript setting selects the bundled scripts,
 * which get the tile address and its credit as data attributes; otherwise the named script is
 * loaded with the key added. The page's own script talks to google.maps in both cases.
 */
#include "utils/HTMLBuilder.h"

#include "Settings.h"

namespace {

// Only %1 and %2 are placeholders, so no other percent sign in this text may be followed by a
// digit. map and clusterer are set in the load handler, so the functions below it work only once
// the page has loaded.
constexpr auto PAGE = R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, user-scalable=no">
<base href="%1">
<style>
html, body, #googleMap { width: 100%; height: 100%; margin: 0; overflow: hidden; }
#googleMap { background: #f5f5f7; outline: none; user-select: none; }
</style>
<script src="bridge.js"></script>
%2
<script src="markerclusterer.js"></script>
<script>
const PIN = {width: 40, height: 61};
let map, clusterer;

window.addEventListener("load", () => {
    map = new google.maps.Map(document.getElementById("googleMap"), {
        center: new google.maps.LatLng(51.508742, -0.120850),
        zoom: 8,
        mapTypeId: google.maps.MapTypeId.ROADMAP,
        disableDefaultUI: true,
    });
    google.maps.event.addListener(map, "click", () => postToApplication('{"type":"MAP_TOUCH"}'));
    const style = {textColor: "white", url: "cluster.png", ...PIN};
    clusterer = new MarkerClusterer(map, [], {styles: [style, style, style]});
});

function addMarker(lat, long, markerName) {
    const marker = new google.maps.Marker({
        position: new google.maps.LatLng(lat, long),
        icon: {url: "MapMarkerGreen.png", scaledSize: new google.maps.Size(PIN.width, PIN.height)},
    });
    google.maps.event.addListener(marker, "click", () =>
        postToApplication(`{"type":"MARKER_TOUCH", "markerId":${JSON.stringify(markerName)}}`));
    clusterer.addMarker(marker);
}

function clearMarkers() {
    clusterer.clearMarkers();
}

function setCenterAndZoom(lat, long, zoom) {
    map.setZoom(zoom);
    map.setCenter(new google.maps.LatLng(lat, long));
}
</script>
</head>
<body><div id="googleMap"></div></body>
</html>
)html";

constexpr auto KEYLESS_SERVICE = R"html(<link rel="stylesheet" href="leaflet/leaflet.css">
<link rel="stylesheet" href="leaflet/MarkerCluster.css">
<script src="leaflet/leaflet.min.js"></script>
<script src="leaflet/leaflet.markercluster.min.js"></script>
<script src="keyless-map.js" data-tiles="%1" data-attribution="%2"></script>)html";

} // namespace

QString HTMLBuilder::getSizedMap() const
{
    // Both values are filled in by one arg call, so a %1 or %20 inside a setting is not taken for
    // a placeholder.
    return QString(PAGE).arg(assetFolder().toString(QUrl::FullyEncoded).toHtmlEscaped(), mapService());
}

QUrl HTMLBuilder::assetFolder() const
{
    // The closing slash matters: without it a relative name such as cluster.png would be looked up
    // beside the folder, not in it.
    return settings_.mapAssets.isEmpty() ? QUrl::fromLocalFile(settings_.applicationDirectory + "/map/")
                                         : QUrl(settings_.mapAssets + '/');
}

QString HTMLBuilder::mapService() const
{
    if (settings_.mapScript.isEmpty()) {
        // Only the local portal draws its tiles itself.
        const bool isDrawn = settings_.mapTiles.startsWith("http://127.0.0.1:");
        const QString attribution = isDrawn ? "© Domivo" : "© OpenStreetMap contributors";
        return QString(KEYLESS_SERVICE).arg(settings_.mapTiles.toHtmlEscaped(), attribution);
    }
    // A script address ending in js gets ?key=K, one ending in js?v=3 gets &key=K. Escaping then
    // writes the ampersand as an entity, which the browser turns back.
    const QString address =
        settings_.mapScript + (settings_.mapScript.contains('?') ? '&' : '?') + "key=" + settings_.mapKey;
    return QString(R"(<script src="%1"></script>)").arg(address.toHtmlEscaped());
}

QString HTMLBuilder::scriptString(const QString& text)
{
    QString escaped;
    for (const QChar character : text) {
        if (character == '\\' || character == '\'')
            escaped += QString('\\') + character;
        else if (character >= ' ' && character <= '~')
            escaped += character;
        else
            escaped += QString::asprintf("\\u%04x", character.unicode());
    }
    return '\'' + escaped + '\'';
}
