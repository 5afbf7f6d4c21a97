/*
 * Collects the settings of a run from the environment, with the build's values behind it and a
 * fallback behind those. fromEnvironment reads each one through setting(), and through address()
 * or windowSizeOf() where the text needs tidying or parsing. It asks for the application's path,
 * so a QCoreApplication has to exist first.
 */
#include "Settings.h"

#include "BuildSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace {

constexpr QSize DEFAULT_WINDOW(480, 800);
constexpr int MIN_WINDOW_SIDE = 200;

QString setting(const char* name, const QString& fallback = {})
{
    // The build's value stands in only for a variable that is not set. One set to an empty text
    // hides it and leads to the fallback.
    const QString value = qEnvironmentVariable(name, BUILD_SETTINGS.value(name));
    return value.isEmpty() ? fallback : value;
}

/// Paths are appended to an address as they are, so it must not end in a slash of its own.
QString address(const char* name, const QString& fallback = {})
{
    QString value = setting(name, fallback);
    // Takes off any number of slashes: "host//" becomes "host".
    while (value.endsWith('/'))
        value.chop(1);
    return value;
}

QSize windowSizeOf(const QString& screen)
{
    if (screen == "full")
        return {};
    // toInt gives 0 for what is not a number, and the second section keeps all after the first
    // "x". So "480x800x2" yields 480 and 0, and falls to the default.
    const QSize size(screen.section('x', 0, 0).toInt(), screen.section('x', 1).toInt());
    if (std::min(size.width(), size.height()) >= MIN_WINDOW_SIDE)
        return size;
    qWarning() << "[Settings] DOMIVO_SCREEN is neither \"full\" nor a size such as 480x800:" << screen;
    return DEFAULT_WINDOW;
}

} // namespace

Settings Settings::fromEnvironment()
{
    // Read first, as the image and probe addresses fall back to it.
    const QString site = address("DOMIVO_SITE_ADDRESS");
    // An install into ~/.local puts the application's files into <data home>/domivo, so the data is named apart.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {
        .version = BUILD_VERSION,
        .siteAddress = site,
        .imageAddress = address("DOMIVO_IMAGE_ADDRESS", site),
        .probeAddress = setting("DOMIVO_PROBE_ADDRESS", site),
        .mapAssets = address("DOMIVO_MAP_ASSETS"),
        .mapScript = setting("DOMIVO_MAP_SCRIPT"),
        .mapKey = setting("DOMIVO_MAP_KEY"),
        .mapTiles = setting("DOMIVO_MAP_TILES"),
        .analyticsId = setting("DOMIVO_ANALYTICS_ID"),
        .analyticsKey = setting("DOMIVO_ANALYTICS_KEY"),
        .storeId = setting("DOMIVO_STORE_ID"),
        .windowSize = windowSizeOf(setting("DOMIVO_SCREEN")),
        .applicationDirectory = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/domivo"),
        .dataDirectory = dataHome + "/app.domivo.Domivo",
        .formerDataDirectory = dataHome + "/domivo",
    };
}
