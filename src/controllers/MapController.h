#pragma once

#include "models/vo/MapMarkerVO.h"
#include "platform/storage/Record.h"
#include "platform/wiring/Injector.h"
#include "platform/wiring/Signal.h"

#include <QHash>
#include <QRectF>

class EventDispatcher;
class FrameLoop;
class Popups;
class Stage;
class WebView;
struct Devices;
struct Settings;

/// Owns the one web view that shows the map: it places it, sends it the markers and announces the taps on it.
class MapController : public SharedObject {
public:
    static constexpr int MAX_MARKERS = 100;

    /// Closes any popup and loads the page anew, in the view that exists or in a new one.
    void createMap(const QRectF& rectangle);
    void destroyMap();
    bool isMapCreated() const { return view_ != nullptr; }

    /// The listings to mark when the page has next been loaded. The list is kept as it is, not copied, however long.
    void addMarkers(const Record& list) { currentResults_ = list; }

    // Without a map, these do nothing.
    void resizeMap(const QRectF& rectangle);
    /// Takes the top and bottom edges to those of the rectangle. Sideways the map follows the side menu alone.
    void tweenTo(const QRectF& rectangle);
    void moveMap(qreal x);
    /// A map that is not touchable leaves the touches to what lies under it.
    void setTouchable(bool touchable);
    /// Something above the map must be seen whole: the map stays hidden, also a new one, until it is uncovered.
    void setCovered(bool covered);

    const QRectF& currentPosition() const { return currentPosition_; }

    /// The application has come to life or to rest. The web view sees to that itself, so it is only logged.
    void show() const;
    void hide() const;

    /// The map has come, gone or moved.
    Signal<> placed;

private:
    bool createView();
    void reallyAddMarkers();
    void clearMap();
    QString uniqueName(const Record& record, int index) const;
    void onPageMessage(const QString& text);

    Inject<EventDispatcher> dispatcher_;
    Inject<FrameLoop> frames_;
    Inject<Stage> stage_;
    Inject<Devices> devices_;
    Inject<Settings> settings_;
    Inject<Popups> popups_;
    WebView* view_ = nullptr;
    QRectF currentPosition_;
    bool covered_ = false;
    Record currentResults_;
    QHash<QString, MapMarkerVO> markersDict_;
    ListenerSet resizing_{&lifetime};
};
