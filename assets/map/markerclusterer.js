// The clusterer that goes with keyless-map.js. A tap on a cluster zooms into it, or fans out markers on one spot.
class MarkerClusterer {
    constructor(map, markers, {styles: [{url, width, height, textColor}]}) {
        // The count stands in the pin's head, a little above the middle of the picture.
        const look = `height: ${height}px; background: url(${url}) 0 0 / 100% 100%; color: ${textColor};
                      font: bold 14px/${0.89 * height}px Roboto, sans-serif; text-align: center`;
        this.group = L.markerClusterGroup({
            showCoverageOnHover: false,
            spiderfyDistanceMultiplier: 2.5,
            iconCreateFunction: cluster => L.divIcon({
                html: `<div style="${look}">${cluster.getChildCount()}</div>`,
                className: "cluster",
                iconSize: [width, height],
                iconAnchor: [width / 2, height],
            }),
        }).addTo(map.leaflet);
        markers.forEach(marker => this.addMarker(marker));
    }

    addMarker(marker) {
        this.group.addLayer(marker.leaflet);
    }

    clearMarkers() {
        this.group.clearLayers();
    }
}
