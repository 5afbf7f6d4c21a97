#pragma once

#include "Domivo.h"
#include "platform/display/Stage.h"
#include "support/TestDevices.h"

#include <source_location>

/// Runs the application in this process and uses it as a person would, through touches and keys on its window.
///
/// Its clock is the driver's: time races on while nothing but timers and tweens is pending, and passes at its real
/// pace while a request or a picture is being worked on. So no wait is longer than it has to be, and none misses a
/// popup. Whatever cannot be done or does not come about throws, saying where.
class Driver {
public:
    using Where = std::source_location;
    using Condition = std::function<bool()>;

    /// Makes the application; it starts once time passes.
    void create(Settings settings, Devices devices = {});
    void quit();
    bool isRunning() const { return app_ != nullptr; }
    Domivo& app() const { return *app_; }

    /// Any shared object: `get<UserModel>()`.
    template <class T>
    T& get(std::string_view id = {}) const
    {
        return Injector::current().get<T>(id);
    }
    Stage& stage() const { return get<Stage>(); }
    ManualClock& clock() const { return static_cast<ManualClock&>(get<Clock>()); }
    FakeGeolocation& geolocation() const { return static_cast<FakeGeolocation&>(get<Geolocation>()); }
    FakeLinkOpener& links() const { return static_cast<FakeLinkOpener&>(get<LinkOpener>()); }

    // Time

    /// Lets time pass until the condition holds.
    void waitUntil(const Condition& condition, Where where = Where::current());
    /// Waits until no request, picture, web page or tween is under way. Timers and delayed calls may still be pending.
    void settle(Where where = Where::current());
    /// Lets exactly that much time pass, whatever is under way.
    void advance(Duration duration);

    // Finding. Only visible sprites are found, the topmost first.

    std::vector<Sprite*> findAll(const std::function<bool(Sprite&)>& test, Sprite* within = nullptr) const;
    template <class T>
    std::vector<T*> all(Sprite* within = nullptr) const
    {
        std::vector<T*> found;
        for (Sprite* sprite : findAll([](Sprite& s) { return dynamic_cast<T*>(&s) != nullptr; }, within))
            found.push_back(static_cast<T*>(sprite));
        return found;
    }
    template <class T>
    bool shows() const
    {
        return !all<T>().empty();
    }
    /// Waits for a view, or any other sprite, of that class.
    template <class T>
    T& waitFor(Where where = Where::current())
    {
        waitUntil([this] { return shows<T>(); }, where);
        return *all<T>().front();
    }
    bool has(const QString& name) const { return byName(name) != nullptr; }
    /// Waits for the control of that name.
    template <class T = Sprite>
    T& find(const QString& name, Where where = Where::current())
    {
        waitUntil([&] { return has(name); }, where);
        return dynamic_cast<T&>(*byName(name));
    }
    /// The texts of all visible labels.
    QStringList texts(Sprite* within = nullptr) const;

    // Acting. A control is first scrolled into view; a tap waits until nothing covers it.

    void tap(const QString& name, Where where = Where::current());
    void tap(Sprite& sprite, Where where = Where::current());
    void tapText(const QString& text, Where where = Where::current());
    void tapAt(QPointF point);
    /// A stroke of one finger. With `rest` it stops before it lifts, so that nothing is thrown.
    void drag(QPointF from, QPointF to, Duration duration = 200ms, bool rest = false);
    void press(QPointF point, int finger = 0);
    void move(QPointF point, int finger = 0);
    void release(QPointF point, int finger = 0);
    /// Types into the input that has the focus.
    void type(const QString& text);
    /// Taps the named field and replaces its text.
    void fill(const QString& name, const QString& text, Where where = Where::current());
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void back() { key(Qt::Key_Back); }
    static QPointF centreOf(const Sprite& sprite) { return sprite.mapToScene(sprite.bounds().center()); }

    // The shell

    QString title() const;
    /// Both are empty while no message popup is up.
    QString popupText() const;
    QString popupType() const;
    void waitForPopup(const QString& text, Where where = Where::current());
    void waitForNoPopup(Where where = Where::current());
    /// Opens the side menu and taps an entry.
    void openFromMenu(const QString& entry, Where where = Where::current());
    /// Taps a row of the named list, scrolling to it first.
    void tapRow(const QString& list, int index, Where where = Where::current());
    void tapRow(const QString& list, const QString& label, Where where = Where::current());
    /// Taps the named control, a row of the picker that it opens, and Done.
    void pick(const QString& control, const QString& label, Where where = Where::current());
    /// Switches the language on the settings screen and goes back.
    void switchToEnglish();

    [[noreturn]] static void giveUp(const QString& what, Where where);

protected:
    void step(Duration duration);
    bool isWorking() const;
    bool hasStage() const;
    Sprite* byName(const QString& name) const;

private:
    void tapWhenReachable(const std::function<Sprite*()>& locate, const QString& what, Where where);

    std::unique_ptr<Domivo> app_;
};
