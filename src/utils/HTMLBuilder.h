#pragma once

#include <QUrl>

struct Settings;

/// Writes the map page for the map service that the settings name, or for the bundled one.
class HTMLBuilder {
public:
    explicit HTMLBuilder(const Settings& settings) : settings_(settings) {}

    /// The page fills whatever view shows it, so one text serves every size.
    QString getSizedMap() const;
    /// Holds the page's scripts and pictures.
    QUrl assetFolder() const;

private:
    QString mapService() const;

    const Settings& settings_;
};
