#include "FrameMeter.h"

#include "Report.h"

#include "views/HeaderView.h"

#include <QTest>
#include <QThread>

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
    const auto begin = [this] { drawing_.start(); };
    const auto end = [this, isMainThread] {
        if (isMainThread())
            drawingTime_ += static_cast<double>(drawing_.nsecsElapsed()) / 1e6;
        ++framesDrawn_;
    };
    QObject::connect(&stage(), &QQuickWindow::afterSynchronizing, begin);
    // With a frame ready, the main thread stands still until the one before it has been drawn.
    QObject::connect(&stage(), &QQuickWindow::afterAnimating, [this] { waiting_.start(); });
    QObject::connect(&stage(), &QQuickWindow::beforeSynchronizing, [this] {
        if (waiting_.isValid())
            drawingTime_ += static_cast<double>(waiting_.nsecsElapsed()) / 1e6;
        waiting_.invalidate();
    });
    QObject::connect(&stage(), &QQuickWindow::frameSwapped, end);
}

FrameMeter::Cost FrameMeter::frame(const Action& action)
{
    Cost cost;
    drawingTime_ = 0;
    cost.total = Report::millisecondsOf([&] {
        cost.work = Report::millisecondsOf(action);
        const int drawn = framesDrawn_;
        stage().update();
        for (Duration time = 16ms; framesDrawn_ == drawn; time = 0ms) {
            QThread::msleep(1);
            cost.work += Report::millisecondsOf([&] { step(time); });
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
