/*
 * Plays a user who taps, drags, types and fills in forms by throwing dice, and sends it all to the
 * application through `app_`. Controls are tapped only where a real finger could get at them:
 * `reach` scrolls them into view, `canTouch` checks that nothing covers them, and `tapIfInReach`
 * joins the two. Two things are remembered between calls: how often each control was tapped, which
 * makes the next choice favour others, and a further finger that may stay down through other
 * gestures until it is lifted. Any tap may destroy sprites, so those kept over a tap are held by
 * `QPointer`.
 */
#include "sound/RandomUser.h"

#include "customComponents/ChoiceRow.h"
#include "customComponents/CustomTextInputField.h"
#include "platform/controls/List.h"
#include "portal/Server.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// `pinch` uses fingers 0 and 1, so this one can stay down meanwhile.
constexpr int OTHER_FINGER = 2;
/// Signing out shuts off half the screens, and opening a map takes as long as a hundred other events.
const QHash<QString, int> RARE_CONTROLS{
    {"signOutBtn", 6}, {"signOutButton", 6}, {"currentLocationBtn", 12}, {"mapButton", 12}, {"mapBtn", 12}};

// One `number` serves a whole form. 8 gives user8 as the address and 9 in a plain field; 17 gives
// the demo address and also 9. Plain fields get 1 to 9, never zero.
QString fittingText(const QString& field, int number)
{
    if (field == "emailField")
        return number % 4 == 0 ? QString("user%1@domivo.example").arg(number) : portal::DEMO_EMAIL;
    if (field.contains("password", Qt::CaseInsensitive))
        return portal::DEMO_PASSWORD;
    return field.startsWith("phone") ? "0501234567" : QString::number(1 + number % 9);
}

} // namespace

QString nameOf(const Sprite& sprite)
{
    // Cuts a mangled type name down to the class: all up to the last digit goes, and an E that
    // closes a nested name, so `N12_GLOBAL__N_13FooE` becomes `Foo`.
    static const QRegularExpression mangling(R"(^.*\d|E$)");
    return sprite.objectName().isEmpty() ? QString(typeid(sprite).name()).remove(mangling) : sprite.objectName();
}

QString RandomUser::tapControl()
{
    std::vector<std::pair<double, QPointer<Sprite>>> controls;
    const auto found = app_.findAll([](Sprite& sprite) { return sprite.tapped.hasListeners() && sprite.isEnabled(); });
    // Taken before the tap, which may lead to another screen; the tally belongs to the one where
    // the control was found.
    const QString place = app_.title() + '/';
    QHash<QString, int> alike;
    for (const Sprite* sprite : found)
        ++alike[nameOf(*sprite)];
    // A race that the much-tapped, and each of many rows, start further back in.
    for (Sprite* sprite : found) {
        const QString name = nameOf(*sprite);
        // Ten untouched rows of one name get 10 each, and a sign-out button tapped once before
        // gets 6 × 1 × 2 = 12.
        const double handicap = RARE_CONTROLS.value(name, 1) * alike[name] * (1 + taps_[place + name]);
        // The fraction lies between 1/1001 and 1000/1001, so the logarithm is finite and never
        // zero. The lowest time wins, and a control with twice the handicap comes first about half
        // as often.
        controls.emplace_back(-std::log((1 + below(1000)) / 1001.0) * handicap, sprite);
    }
    std::ranges::sort(controls, {}, [](const auto& control) { return control.first; });
    for (const auto& [time, sprite] : controls) {
        // The name is read before the tap, after which the sprite may be gone. Controls out of
        // reach are passed over for the next in the race.
        if (QString name = sprite ? nameOf(*sprite) : QString(); tapIfInReach(sprite)) {
            ++taps_[place + name];
            return name;
        }
    }
    return "nothing";
}

void RandomUser::click()
{
    const Qt::MouseButton button = oneOf(std::array{Qt::LeftButton, Qt::LeftButton, Qt::RightButton});
    const QPoint where = point().toPoint();
    if (below(2) == 0)
        QTest::mouseClick(&app_.stage(), button, {}, where);
    else
        QTest::mouseDClick(&app_.stage(), button, {}, where);
}

void RandomUser::drag()
{
    const QPointF from = point();
    const QPointF to = point();
    const bool rests = below(4) == 0;
    // Two drags in three keep to the column they began in, as scrolling does.
    app_.drag(from, below(3) == 0 ? to : QPointF(from.x(), to.y()), 48ms, rests);
}

void RandomUser::swipe()
{
    const QPointF middle(app_.stage().width() / 2.0, point().y());
    // On a window 320 wide the finger goes from 256 to 64, or the other way in one case of three,
    // and slants by 8 pixels.
    const QPointF half((below(3) == 0 ? -0.3 : 0.3) * app_.stage().width(), 4);
    app_.drag(middle + half, middle - half, 64ms);
}

void RandomUser::pinch()
{
    std::array fingers{point(), point()};
    for (const int finger : {0, 1})
        app_.press(fingers[finger], finger);
    for (int moves = below(4); moves > 0; --moves) {
        // The new place is stored as the finger moves, so that it is later lifted where it last
        // was.
        const int finger = below(2);
        app_.advance(16ms);
        app_.move(fingers[finger] = point(), finger);
    }
    const int first = below(2);
    for (const int finger : {first, 1 - first})
        app_.release(fingers[finger], finger);
}

void RandomUser::useOtherFinger()
{
    // The first call puts the finger down; later ones move it or lift it, with even chances.
    if (!otherFinger_)
        app_.press(otherFinger_.emplace(point()), OTHER_FINGER);
    else if (below(2) == 0)
        app_.move(otherFinger_.emplace(point()), OTHER_FINGER);
    else
        liftOtherFinger();
}

void RandomUser::liftOtherFinger()
{
    // Empties the place as it reads it, so a call with no finger down does nothing.
    if (const auto where = std::exchange(otherFinger_, std::nullopt))
        app_.release(*where, OTHER_FINGER);
}

void RandomUser::turnWheel()
{
    const QPointF where = point();
    // 120 is one notch of a common wheel in Qt's units, so the turns run from one notch to a
    // hundred.
    const int turn = 120 * oneOf(std::array{-100, -100, -5, -1, 1, 100});
    QWheelEvent event(where, where, {}, below(4) == 0 ? QPoint(turn, 0) : QPoint(0, turn), {}, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&app_.stage(), &event);
}

void RandomUser::pressKey()
{
    const Qt::Key key = oneOf(std::array{Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                                         Qt::Key_Backspace, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_A, Qt::Key_Z});
    app_.key(key, below(3) == 0 ? Qt::ControlModifier : Qt::NoModifier);
}

void RandomUser::typeSomething()
{
    // Among them are characters with a meaning in URLs, a number too large for 64 bits, a
    // character that reverses the writing direction, and markup whose picture, if ever fetched,
    // would show up as a request to another host.
    app_.type(oneOf(std::array{"а", "дом", "7", " ", "\n", "%41&x=+#'\"\\", "99999999999999999999", "\u202e\u2028",
                               "<img src='http://elsewhere.invalid/'>"}));
}

void RandomUser::fillForm(const Action& wait)
{
    std::vector<QPointer<Sprite>> rows;
    for (Sprite* row : app_.findAll([](Sprite& sprite) {
             return dynamic_cast<ChoiceRow*>(&sprite) || dynamic_cast<CustomTextInputField*>(&sprite);
         }))
        rows.emplace(rows.begin(), row);

    const int number = below(1000);
    for (const QPointer<Sprite>& row : rows) {
        if (!tapIfInReach(row))
            continue;
        if (app_.has("drumOkButton")) {
            chooseInPicker(wait);
        } else if (row) {
            const QString text = fittingText(row->objectName(), number);
            app_.key(Qt::Key_A, Qt::ControlModifier);
            app_.type(text);
        }
    }
    if (below(4) > 0) {
        for (const char* button : {"popLogInButton", "logInButton", "registerButton", "completeButton"}) {
            if (app_.has(button) && tapIfInReach(&app_.find(button)))
                return;
        }
    }
}

void RandomUser::chooseInPicker(const Action& wait)
{
    if (app_.has("singleColumnList")) {
        auto& list = app_.find<List>("singleColumnList");
        const int row = below(std::max(1, list.count()));
        list.scrollTo(row * list.pitch());
        tapIfInReach(list.itemAt(row));
    }
    tapIfInReach(&app_.find("drumOkButton"));
    wait();
}

bool RandomUser::canTouch(const Sprite& sprite) const
{
    const Sprite* hit = app_.stage().hitTest(Driver::centreOf(sprite));
    return QRectF({}, app_.stage().size()).contains(Driver::centreOf(sprite)) &&
           (hit == &sprite || sprite.isAncestorOf(hit));
}

QPointF RandomUser::point()
{
    return QPoint{1 + below(app_.stage().width() - 1), 1 + below(app_.stage().height() - 1)};
}

bool RandomUser::reach(Sprite& sprite)
{
    for (Sprite* outer = sprite.parentSprite(); outer && !canTouch(sprite); outer = outer->parentSprite()) {
        auto* scroller = dynamic_cast<ScrollContainer*>(outer);
        if (scroller && !dynamic_cast<VirtualList*>(outer) && scroller->isScrollEnabled() && canTouch(*scroller))
            scroller->reveal(sprite);
    }
    return canTouch(sprite);
}

bool RandomUser::tapIfInReach(Sprite* sprite)
{
    if (!sprite || sprite->isDisposed() || !sprite->isEnabled() || !reach(*sprite))
        return false;
    app_.tapAt(Driver::centreOf(*sprite));
    return true;
}
