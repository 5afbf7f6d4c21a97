/*
 * Drives the application with time moved by hand and synthetic input. Waiting goes through
 * waitUntil, which calls step until its condition holds; step moves the clock, the frame loop and
 * the event queue together. Taps by name, text or sprite meet in tapWhenReachable, which looks for
 * its target anew on each try and ends in press and release. Those share one touch sequence and
 * the set of fingers that are down, which quit clears between runs.
 */
#include "support/Driver.h"

#include "TextConstants.h"
#include "platform/controls/Label.h"
#include "platform/controls/List.h"
#include "platform/imaging/PicturePool.h"
#include "platform/net/AnswerPool.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/DeviceStore.h"
#include "support/Patience.h"
#include "views/ErrorPopupView.h"
#include "views/HeaderView.h"

#include <QDeadlineTimer>
#include <QTest>

#include <ranges>

namespace {

constexpr Duration FRAME = 16ms;
/// Time on the driver's clock; beyond it, a wait goes on at the real pace so that the application stays awake.
constexpr Duration MAX_SKIP = 20s;

QPointingDevice* touchScreen()
{
    static QPointingDevice* device = [] {
        QPointingDevice* created = QTest::createTouchDevice();
        created->setParent(qApp);
        return created;
    }();
    return device;
}

/// Qt wants every finger that is down in each event, and a sequence remembers where they are.
std::unique_ptr<QTest::QTouchEventSequence> fingers;
QSet<int> fingersDown;

QTest::QTouchEventSequence& besides(int finger)
{
    for (const int other : std::as_const(fingersDown) - QSet{finger})
        fingers->stationary(other);
    return *fingers;
}

// Children come before their parent and later ones before earlier ones, so a parent P with
// children A and B gives B, A, P. An invisible sprite hides its whole subtree from the search.
void collect(Sprite& sprite, const std::function<bool(Sprite&)>& test, std::vector<Sprite*>& found)
{
    if (!sprite.isVisible())
        return;
    for (const auto children = sprite.childSprites(); Sprite * child : std::views::reverse(children))
        collect(*child, test, found);
    if (test(sprite))
        found.push_back(&sprite);
}

// Compares with the centre noted at the last call and notes the new one. The caller starts from
// (-1, -1), so while anything tweens the first look counts as a move and a second one is needed.
bool isShifting(const Sprite& sprite, const FrameLoop& frames, QPointF& lastCentre)
{
    return std::exchange(lastCentre, Driver::centreOf(sprite)) != Driver::centreOf(sprite) && frames.isTweening();
}

} // namespace

void Driver::create(Settings settings, Devices devices)
{
    quit();
    devices.clock = std::make_unique<ManualClock>();
    devices.accelerometer = std::make_unique<FakeAccelerometer>();
    devices.geolocation = std::make_unique<FakeGeolocation>();
    devices.linkOpener = std::make_unique<FakeLinkOpener>();
    app_ = std::make_unique<Domivo>(std::move(settings), std::move(devices));
}

void Driver::quit()
{
    // The touch sequence refers to the stage's window, so it goes before the application does; the
    // next press makes one for the new window.
    fingers.reset();
    fingersDown.clear();
    app_.reset();
}

void Driver::waitUntil(const Condition& condition, Where where)
{
    const QDeadlineTimer deadline(PATIENCE);
    const Duration start = clock().now();
    while (!condition()) {
        if (deadline.hasExpired())
            giveUp("waited in vain; the screen reads: " + texts().join(" | "), where);
        // Idle time is skipped a frame at a time until more than 20 s have gone: 1251 steps of 16
        // ms. After that, or while something works, each 1 ms step also sleeps 1 ms, so that work
        // outside this thread gets real time before PATIENCE runs out.
        if (isWorking() || clock().now() - start > MAX_SKIP) {
            QTest::qSleep(1);
            step(1ms);
        } else {
            step(FRAME);
        }
    }
}

void Driver::settle(Where where)
{
    waitUntil([this] { return !isWorking() && !get<FrameLoop>().isTweening(); }, where);
}

void Driver::advance(Duration duration)
{
    // Long spans take bigger slices so as to need about 200 steps: 10 s goes in slices of 50 ms.
    // Short ones keep to the frame: 150 ms is nine slices of 16 ms and a last one of 6 ms.
    for (const Duration slice = std::max(FRAME, duration / 200); duration > 0ms; duration -= slice)
        step(std::min(slice, duration));
}

void Driver::step(Duration duration)
{
    // The frame loop runs on the new time, and the events after it see what it changed. With no
    // event loop running, processEvents leaves deferred deletions waiting, so they are sent by
    // hand.
    clock().advance(duration);
    get<FrameLoop>().advance();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Driver::isWorking() const
{
    // The stage is checked first, because the rest asks the injector for shared objects, which it
    // has once it is complete.
    return hasStage() && (get<HttpClient>().isBusy() || get<AnswerPool>().isBusy() || get<PicturePool>().isBusy() ||
                          get<SecretStore>().isBusy() || DeviceStore::isWriting() ||
                          std::ranges::any_of(all<WebView>(&stage().nativeLayer()), &WebView::isLoading));
}

bool Driver::hasStage() const
{
    return isRunning() && Injector::current().isComplete();
}

std::vector<Sprite*> Driver::findAll(const std::function<bool(Sprite&)>& test, Sprite* within) const
{
    std::vector<Sprite*> found;
    if (hasStage())
        collect(within ? *within : *stage().displayList().parentSprite(), test, found);
    return found;
}

Sprite* Driver::byName(const QString& name) const
{
    const auto found = findAll([&](const Sprite& sprite) { return sprite.objectName() == name; });
    return found.empty() ? nullptr : found.front();
}

QStringList Driver::texts(Sprite* within) const
{
    QStringList found;
    for (const Label* label : all<Label>(within))
        found.prepend(label->text());
    found.removeAll(QString());
    return found;
}

void Driver::tap(const QString& name, Where where)
{
    tapWhenReachable([&] { return byName(name); }, name, where);
}

void Driver::tap(Sprite& sprite, Where where)
{
    // The sprite may be deleted during the wait; the guard then yields null, and the tap gives up
    // in the end instead of touching a dead object.
    tapWhenReachable([guarded = QPointer(&sprite)] { return guarded.data(); }, sprite.objectName(), where);
}

void Driver::tapText(const QString& text, Where where)
{
    const auto locate = [&]() -> Sprite* {
        for (Label* label : all<Label>()) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    };
    tapWhenReachable(locate, text, where);
}

void Driver::tapWhenReachable(const std::function<Sprite*()>& locate, const QString& what, Where where)
{
    QPointF centre(-1, -1);
    const auto isReachable = [&] {
        Sprite* sprite = locate();
        if (!sprite || sprite->isDisposed() || isShifting(*sprite, get<FrameLoop>(), centre))
            return false;
        for (Sprite* outer = sprite->parentSprite(); outer; outer = outer->parentSprite()) {
            if (auto* scroller = dynamic_cast<ScrollContainer*>(outer))
                scroller->reveal(*sprite);
        }
        // Revealing may have moved the sprite, so its centre is taken afresh; the tap lands on
        // this very point.
        centre = centreOf(*sprite);
        // Pictures and labels take no touches themselves: the touch goes to what they lie on.
        const Sprite* hit = stage().hitTest(centre);
        const Sprite* scope = dynamic_cast<Bitmap*>(sprite) ? sprite->parentSprite() : sprite;
        // For a label on a button the hit is the button, an ancestor of the label, which will do.
        // A cover that is neither inside the target nor around it matches nothing here, so the
        // wait goes on until it is gone.
        return hit && (hit == scope || scope->isAncestorOf(hit) || hit->isAncestorOf(sprite));
    };
    try {
        waitUntil(isReachable, where);
    } catch (const std::runtime_error& error) {
        giveUp("cannot tap \"" + what + "\": " + error.what(), where);
    }
    tapAt(centre);
}

void Driver::tapAt(QPointF point)
{
    press(point);
    release(point);
}

void Driver::drag(QPointF from, QPointF to, Duration duration, bool rest)
{
    // The default 200 ms makes 12 moves. However short the stroke, there are at least two, and the
    // last lies exactly on its end point.
    const auto steps = std::max<qint64>(2, duration / FRAME);
    press(from);
    for (int i = 1; i <= steps; ++i) {
        step(duration / steps);
        move(from + (to - from) * i / static_cast<qreal>(steps));
    }
    if (rest)
        advance(150ms);
    release(to);
}

void Driver::press(QPointF point, int finger)
{
    if (!fingers)
        fingers.reset(new auto(QTest::touchEvent(&stage(), touchScreen(), false)));
    besides(finger).press(finger, point.toPoint()).commit(false);
    fingersDown.insert(finger);
}

void Driver::move(QPointF point, int finger)
{
    besides(finger).move(finger, point.toPoint()).commit(false);
}

void Driver::release(QPointF point, int finger)
{
    besides(finger).release(finger, point.toPoint()).commit(false);
    fingersDown.remove(finger);
}

void Driver::type(const QString& text)
{
    for (const QChar character : text) {
        if (character == '\n')
            key(Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, &stage(), Qt::Key_unknown, QString(character), {});
    }
}

void Driver::fill(const QString& name, const QString& text, Where where)
{
    tap(name, where);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(text);
}

void Driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::sendKeyEvent(QTest::Click, &stage(), key, QString(), modifiers);
}

QString Driver::title() const
{
    return shows<HeaderView>() ? all<HeaderView>().front()->title() : QString();
}

QString Driver::popupText() const
{
    return shows<ErrorPopupView>() ? all<ErrorPopupView>().front()->propertyInfo.popupMessage : QString();
}

QString Driver::popupType() const
{
    return shows<ErrorPopupView>() ? all<ErrorPopupView>().front()->propertyInfo.popupType : QString();
}

void Driver::waitForPopup(const QString& text, Where where)
{
    waitUntil([&] { return popupText() == text; }, where);
}

void Driver::waitForNoPopup(Where where)
{
    waitUntil([this] { return !shows<ErrorPopupView>(); }, where);
}

void Driver::openFromMenu(const QString& entry, Where where)
{
    tap("mainMenuBtn", where);
    advance(320ms);
    tapRow("menu", entry, where);
    waitUntil([this] { return !has("menu"); }, where);
}

void Driver::tapRow(const QString& list, int index, Where where)
{
    auto& rows = find<List>(list, where);
    rows.scrollTo(index * rows.pitch());
    if (!rows.itemAt(index))
        giveUp("no such row in " + rows.labels().join(", "), where);
    tap(*rows.itemAt(index), where);
}

void Driver::tapRow(const QString& list, const QString& label, Where where)
{
    // A label that the list lacks becomes -1; of equal labels the first is taken.
    tapRow(list, static_cast<int>(find<List>(list, where).labels().indexOf(label)), where);
}

void Driver::pick(const QString& control, const QString& label, Where where)
{
    tap(control, where);
    tapRow("singleColumnList", label, where);
    tap("drumOkButton", where);
}

void Driver::switchToEnglish()
{
    openFromMenu(TextConstants::SETTINGS());
    pick("languagesSelector", "English");
    back();
}

void Driver::giveUp(const QString& what, Where where)
{
    // The message is filled in last, so a %1 within it, say from a label on the screen, stays as
    // it is.
    throw std::runtime_error(QString("%1:%2: %3").arg(where.file_name()).arg(where.line()).arg(what).toStdString());
}
