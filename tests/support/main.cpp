#include "platform/controls/WebView.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    // No test, and no library that a test loads, gets to see the user's own folders.
    const QTemporaryDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, home.path().toLocal8Bit());
    // Nor the user's keyring: a test that wants one starts a session bus of its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus").toLocal8Bit());

    // Without a display, tests can run side by side and each window keeps the focus.
    if (!qEnvironmentVariableIsSet("DOMIVO_TEST_ON_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }

    // Whatever the web engine tries on its own, it can find no host but loopback.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            R"(--no-proxy-server "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1")");

    WebView::prepareProcess();
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
