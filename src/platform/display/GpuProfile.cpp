#include "platform/display/GpuProfile.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQuickWindow>

bool GpuProfile::isGranted(const QString& profile)
{
    if (profile == BASELINE_CONSTRAINED)
        return QGuiApplication::primaryScreen() != nullptr;
    if (qEnvironmentVariable("QT_QUICK_BACKEND") == "software")
        return false;

    // Asked for no particular version, a driver gives the newest one that still runs OpenGL 2 programs. Where Qt has
    // asked already, for the context that all others share, a second one would only cost time.
    QOpenGLContext own;
    const QOpenGLContext* context = QOpenGLContext::globalShareContext();
    if (!context || !context->isValid())
        context = own.create() ? &own : nullptr;
    if (!context)
        return false;
    const std::pair modern = context->isOpenGLES() ? std::pair(3, 0) : std::pair(3, 3);
    return context->format().version() >= (profile == BASELINE_EXTENDED ? modern : std::pair(2, 0));
}

void GpuProfile::select(const QString& profile)
{
    if (profile != BASELINE_CONSTRAINED)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    else if (QQuickWindow::sceneGraphBackend() != "software")
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
