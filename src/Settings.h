#pragma once

#include <QSize>
#include <QString>

/// How this run is set up. Each `DOMIVO_*` setting is a CMake cache variable that an environment variable of the
/// same name overrides.
struct Settings {
    static Settings fromEnvironment();

    QString version;
    QString siteAddress;
    QString imageAddress;
    QString probeAddress;
    /// Empty for the bundled map.
    QString mapAssets;
    QString mapScript;
    QString mapKey;
    QString mapTiles;
    QString analyticsId;
    QString analyticsKey;
    QString storeId;
    /// Invalid for the full screen.
    QSize windowSize;

    /// Holds the text bundles, fonts and pictures.
    QString applicationDirectory;
    /// The user's own data, private to them. It never holds the application's files.
    QString dataDirectory;
    /// Where earlier versions kept that data, to be moved from; empty for none.
    QString formerDataDirectory;
};
