#pragma once

#include <QDesktopServices>
#include <QUrl>

/// Hands a link to whichever application of the device handles it.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    virtual void open(const QUrl& link) { QDesktopServices::openUrl(link); }
};
