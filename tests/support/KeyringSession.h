#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// A session bus of the test's own, with the desktop's keyring on it, unlocked, or with nothing on it. Both keep
/// their files in a temporary folder and end with the session, or with the process however it ends, and neither
/// holds the process's own output open. The process talks to this bus from then on.
class KeyringSession {
public:
    enum class Keyring { Unlocked, Locked, None };

    explicit KeyringSession(Keyring keyring);
    ~KeyringSession();

    /// Where the keyring keeps its files.
    QString folder() const { return folder_.path(); }
    /// Whether the keyring holds an entry of that service and key, asked of it directly rather than through the
    /// queue of the process's keyring jobs.
    bool holds(const QString& service, const QString& key) const;
    /// Stops the keyring, which then answers nothing until it goes on.
    void pause(bool paused) const;
    /// Kills the keyring, whose name then leaves the bus, and starts it again.
    void kill();
    void revive() { startKeyring(); }

private:
    /// Ties a daemon to the process and sends what it says to a file of the folder.
    void prepare(QProcess& daemon, const QString& name);
    void startBus();
    void startKeyring();
    bool isServed() const;
    QByteArray askSecrets(const QStringList& call) const;
    /// What the daemon wrote to its log.
    std::string said(const QString& name) const;

    QTemporaryDir folder_;
    QProcess bus_;
    QProcess keyring_;
    QString address_;
};
