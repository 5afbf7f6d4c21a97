/*
 * Sets up the Qt application and the settings, builds the Domivo object from them and runs the
 * event loop until it is told to end.
 */
#include "Domivo.h"
#include "platform/controls/WebView.h"
#include "platform/wiring/QuitSignals.h"

#include <QGuiApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    WebView::prepareProcess();
    const QGuiApplication application(argc, argv);
    const QuitSignals quitSignals;
    Settings settings = Settings::fromEnvironment();
    QGuiApplication::setApplicationName("Domivo");
    QGuiApplication::setApplicationVersion(settings.version);
    QGuiApplication::setDesktopFileName("app.domivo.Domivo");
    QGuiApplication::setWindowIcon(QIcon(settings.applicationDirectory + "/icon/domivo.svg"));

    // The settings are moved away here, so whatever main() needs of them is read above.
    Domivo domivo(std::move(settings), {});
    ListenerSet listeners;
    domivo.startFailed.listen(listeners, [](const QString& reason) {
        qCritical().noquote() << reason;
        // Ends the running loop; the code becomes the result of exec() and so of the process.
        QCoreApplication::exit(EXIT_FAILURE);
    });
    return QGuiApplication::exec();
}
