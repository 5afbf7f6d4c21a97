#pragma once

#include "platform/storage/DeviceStore.h"
#include "platform/wiring/Clock.h"

/// Records usage events and errors as JSON lines in a size-capped file. Nothing leaves the device, and a line is
/// written whole or not at all.
class Analytics {
public:
    static constexpr qint64 MAX_FILE_BYTES = 256 << 10;

    Analytics(DataFolder folder, Clock& clock) : folder_(std::move(folder)), clock_(clock) {}

    /// The key is a secret of the service, so the log says only whether there is one.
    void start(const QString& applicationId, const QString& key, const QString& version);
    void logEvent(const QString& name, const Record& value);
    void logPage(const QString& page) { logEvent("PageChange", page); }
    void logError(const QString& text) { logEvent("Error", text); }

    QString filePath() const { return folder_.filePath("analytics.log"); }

private:
    /// Keeps the full log as the one before, in place of the one that was.
    void rotate() const;

    DataFolder folder_;
    Clock& clock_;
    bool failing_ = false;
};
