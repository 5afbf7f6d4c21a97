#pragma once

#include <QSocketNotifier>

#include <memory>

/// Ends the event loop on SIGTERM, SIGINT or SIGHUP, as closing the window does, so that a session that logs out, or
/// a user who stops the application from a terminal, still has the stores written and the keyring's work waited on.
/// A second signal ends the process at once. One may exist at a time, on the main thread.
class QuitSignals {
public:
    QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    ~QuitSignals();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};
