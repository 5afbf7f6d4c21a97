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

    /// The text as a script string literal in plain ASCII, which no text can end early: separators that a script
    /// engine might take for the end of a line are escaped too.
    static QString scriptString(const QString& text);

private:
    QString mapService() const;

    const Settings& settings_;
};
