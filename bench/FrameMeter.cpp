/*
 * Times the main thread's work for single frames, telling that a frame is done from a counter
 * which the window's signals advance. The signals must be connected before the first frame is
 * asked for, or the wait for the counter would not end; launching therefore creates the window,
 * waits until it is exposed, connects and only then draws.
 */
#include "FrameMeter.h"

#include "Report.h"

#include "flows/AccountSync.h"
#include "portal/Server.h"
#include "views/HeaderView.h"

#include <QTest>
#include <QThread>

namespace {

double processorMillisecondsOf(const Action& work)
{
    const ProcessorTimer timer;
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

void FrameMeter::launchSignedIn()
{
    launch(Settings::fromEnvironment());
    get<AccountSync>().signIn(portal::DEMO_EMAIL, portal::DEMO_PASSWORD, {});
    drawUntilIdle();
}

void FrameMeter::launch(const Settings& settings)
{
    create(settings);
    waitFor<HeaderView>();
    if (!QTest::qWaitForWindowExposed(&stage()))
        throw std::runtime_error("The window was not shown");
    watchDrawing();
    drawUntilIdle();
}

void FrameMeter::watchDrawing()
{
    // Depending on the graphics driver, drawing happens on a thread of its own or on the main one.
    const auto isMainThread = [] { return QThread::currentThread() == qApp->thread(); };
    const auto begin = [this] { drawing_.restart(); };
    const auto end = [this, isMainThread] {
        // Drawing on a thread of its own never enters the main thread's processor time, so only
        // drawing on the main one is noted for subtraction.
        if (isMainThread())
            drawingTime_ += static_cast<double>(drawing_.nsecsElapsed()) / 1e6;
        ++framesDrawn_;
    };
    QObject::connect(&stage(), &QQuickWindow::afterSynchronizing, begin);
    QObject::connect(&stage(), &QQuickWindow::frameSwapped, end);
}

FrameMeter::Cost FrameMeter::frame(const Action& action)
{
    Cost cost;
    drawingTime_ = 0;
    cost.total = Report::millisecondsOf([&] {
        cost.work = processorMillisecondsOf(action);
        // Read after the action and before the update, so that a frame swapped during the action
        // is not taken for the one requested here.
        const int drawn = framesDrawn_;
        stage().update();
        // Only the first step gets 16 ms and later ones get 0, so a frame slow to appear still
        // advances time by one frame. The sleep counts towards the total but not towards the work.
        for (Duration time = 16ms; framesDrawn_ == drawn; time = 0ms) {
            QThread::msleep(1);
            cost.work += processorMillisecondsOf([&] { step(time); });
        }
    });
    cost.work -= drawingTime_;
    return cost;
}

void FrameMeter::drawUntilIdle()
{
    frame();
    settle();
    frame();
}
