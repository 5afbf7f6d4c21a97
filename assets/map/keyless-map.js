// The few calls that the map page makes of a map service, carried out by Leaflet on plain tiles.
(() => {
    const {tiles, attribution} = document.currentScript.dataset;
    // The clusterer needs a map with a limit to its zoom.
    const ZOOM_LIMITS = {minZoom: 3, maxZoom: 18};

    class TileMap {
        constructor(element, {center, zoom}) {
            this.leaflet = L.map(element, {center, zoom, ...ZOOM_LIMITS, zoomControl: false, tap: false});
            this.leaflet.attributionControl.setPrefix(false);
            L.tileLayer(tiles, {attribution}).addTo(this.leaflet);
        }

        setZoom(zoom) {
            this.leaflet.setZoom(zoom, {animate: false});
        }

        setCenter(center) {
            this.leaflet.panTo(center, {animate: false});
        }
    }

    class Marker {
        constructor({position, icon}) {
            const {width, height} = icon.scaledSize;
            const pin = L.icon({iconUrl: icon.url, iconSize: [width, height], iconAnchor: [width / 2, height]});
            this.leaflet = L.marker(position, {icon: pin, keyboard: false});
        }
    }

    class Size {
        constructor(width, height) {
            Object.assign(this, {width, height});
        }
    }

    window.google = {
        maps: {
            Map: TileMap,
            Marker,
            Size,
            LatLng: L.LatLng,
            MapTypeId: {ROADMAP: "roadmap"},
            event: {addListener: (target, type, handler) => target.leaflet.on(type, handler)},
        },
    };
})();
