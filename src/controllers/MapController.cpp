/*
 * Runs a web page as the map and links it to the application. createMap makes the web view if
 * there is none and loads the page; its loaded signal then brings the markers, sent as script
 * calls, and touches come back as posted messages. markersDict_ ties the two directions together,
 * since the page knows a marker only by the name under which it is kept there. The view may go at
 * any time, so view_ is tested before use from outside.
 */
#include "controllers/MapController.h"

#include "Settings.h"
#include "events/MapEvent.h"
#include "flows/Popups.h"
#include "platform/controls/WebView.h"
#include "platform/device/Devices.h"
#include "platform/display/Stage.h"
#include "platform/wiring/Log.h"
#include "utils/HTMLBuilder.h"

namespace {

constexpr Duration RESIZE_DURATION = 200ms;
constexpr int ZOOM = 8;
/// Longer than any address in use.
constexpr qsizetype MAX_NAME_LENGTH = 200;

// Latitude comes from coords_y and longitude from coords_x. Text that is no number, or a value
// beyond 90 or 180 degrees, gives no position; NaN fails the comparison as well.
std::optional<LatLngVO> positionOf(const Record& record)
{
    const auto degrees = [&](const char* key, double limit) {
        bool isNumber = false;
        const double value = record[key].text().toDouble(&isNumber);
        return isNumber && std::abs(value) <= limit ? std::optional(value) : std::nullopt;
    };
    const auto lat = degrees("coords_y", 90);
    const auto lon = degrees("coords_x", 180);
    return lat && lon ? std::optional(LatLngVO{*lat, *lon}) : std::nullopt;
}

QString arguments(LatLngVO position)
{
    return Record(position.lat).text() + ", " + Record(position.lon).text();
}

} // namespace

void MapController::createMap(const QRectF& rectangle)
{
    popups_->hide();
    // An existing view is used again, and just gets the page loaded anew.
    if (!view_ && !createView()) {
        popups_->failure();
        return;
    }
    // A tween still running would pull the frame away from the new rectangle.
    resizing_.clear();
    resizeMap(rectangle);
    const HTMLBuilder builder(*settings_);
    view_->loadHtml(builder.getSizedMap(), builder.assetFolder());
}

bool MapController::createView()
{
    auto view = devices_->createWebView("Domivo/" + settings_->version);
    if (!view)
        return false;
    // The native layer takes over the ownership; view_ only points at the view, and is reset when
    // that is disposed.
    view_ = named(stage_->nativeLayer().adopt(std::move(view)), "map");
    view_->setAccessible(QAccessible::Graphic, TextConstants::MAP());
    // setCovered may have been called before there was a view.
    view_->setVisible(!covered_);
    view_->loaded.listen(view_->listeners, [this] { reallyAddMarkers(); });
    view_->messagePosted.listen(view_->listeners, [this](const QString& text) { onPageMessage(text); });
    view_->crashed.listen(view_->listeners, [this] {
        // The disposed listener does the clearing up, here as for any other way the view ends.
        destroyMap();
        popups_->failure();
    });
    view_->disposed.listen(view_->listeners, [this] {
        view_ = nullptr;
        resizing_.clear();
        placed.fire();
    });
    return true;
}

void MapController::destroyMap()
{
    if (view_)
        view_->dispose();
}

void MapController::resizeMap(const QRectF& rectangle)
{
    if (!view_)
        return;
    currentPosition_ = rectangle;
    view_->setFrame(rectangle);
    placed.fire();
}

void MapController::tweenTo(const QRectF& rectangle)
{
    if (!view_)
        return;
    // A new tween replaces the one under way and starts from the frame reached so far.
    resizing_.clear();
    frames_->tween(resizing_, {.duration = RESIZE_DURATION}, [this, from = currentPosition_, rectangle](qreal share) {
        // Only top and bottom are tweened; left and right come from the current frame, so a
        // moveMap in between is kept. From a top of 100 to 0, a share of 0.5 gives 50.
        QRectF step = currentPosition_;
        step.setTop(std::lerp(from.top(), rectangle.top(), share));
        step.setBottom(std::lerp(from.bottom(), rectangle.bottom(), share));
        resizeMap(step);
    });
}

void MapController::moveMap(qreal x)
{
    resizeMap({{x, currentPosition_.y()}, currentPosition_.size()});
}

void MapController::setTouchable(bool touchable)
{
    if (view_)
        view_->setTouchable(touchable);
}

void MapController::setCovered(bool covered)
{
    // Kept even without a view, for createView to apply.
    covered_ = covered;
    if (view_)
        view_->setVisible(!covered);
}

void MapController::show() const
{
    if (view_)
        qCDebug(debugLog, "[MapController] show");
}

void MapController::hide() const
{
    if (view_)
        qCDebug(debugLog, "[MapController] hide");
}

void MapController::reallyAddMarkers()
{
    // The page may be loaded again for new results, so old names must go before uniqueName looks
    // for free ones.
    clearMap();
    std::optional<LatLngVO> last;
    for (int index = 0; index < std::min<int>(MAX_MARKERS, currentResults_.size()); ++index) {
        const Record& record = currentResults_.items()[index];
        const auto position = positionOf(record);
        // A record without a usable position gets no marker, but still counts towards MAX_MARKERS.
        if (!position)
            continue;
        const QString name = uniqueName(record, index);
        markersDict_.insert(name, {name, record["id"].integer(), *position});
        view_->runJavaScript("addMarker(" + arguments(*position) + ", " + HTMLBuilder::scriptString(name) + ");");
        last = position;
    }
    // The map centres on the last marker placed, not on the middle of them all. Without a marker
    // it stays where the page put it.
    if (last)
        view_->runJavaScript("setCenterAndZoom(" + arguments(*last) + ", " + QString::number(ZOOM) + ");");
}

void MapController::clearMap()
{
    markersDict_.clear();
    view_->runJavaScript("clearMarkers();");
}

QString MapController::uniqueName(const Record& record, int index) const
{
    const bool isDescribed = record.has("address") && record.has("description");
    // The name goes to the page in a script of its own: of a long address, the start tells the markers apart as well.
    const QString plain =
        isDescribed ? record["address"].text().left(MAX_NAME_LENGTH) : "marker_" + QString::number(index);
    QString name = plain;
    // Three records at "Main Road 5" become "Main Road 5", "Main Road 5 #2" and "Main Road 5 #3".
    // Without this, a later one would replace the earlier in markersDict_.
    for (int number = 2; markersDict_.contains(name); ++number)
        name = plain + " #" + QString::number(number);
    return name;
}

void MapController::onPageMessage(const QString& text)
{
    // The text may come wrapped in quotes; these are taken off before the percent-encoding is
    // undone.
    const QString unquoted = text.startsWith('"') ? text.mid(1, text.size() - 2) : text;
    const auto message = Record::tryParse(QByteArray::fromPercentEncoding(unquoted.toUtf8()));
    if (!message) {
        qCDebug(debugLog, "[MapController] EVENT FAULT");
        return;
    }
    const QString type = (*message)["type"].text();
    const QString name = (*message)["markerId"].text();
    // A touch on a marker whose name is not in markersDict_ is ignored, for instance one from
    // before the markers were replaced.
    if (type == "MAP_TOUCH")
        dispatcher_->dispatch(MapEvent::MAP_TOUCH);
    else if (type == "MARKER_TOUCH" && markersDict_.contains(name))
        dispatcher_->dispatch(MapEvent::MARKER_TOUCH, markersDict_.value(name));
}
