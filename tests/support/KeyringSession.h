#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// A session bus of the test's own, with the desktop's keyring on it, unlocked, or with nothing on it. Both keep
/// their files in a temporary folder and end with the session. The process talks to this bus from then on.
class KeyringSession {
public:
    enum class Keyring { Unlocked, None };

    explicit KeyringSession(Keyring keyring);
    ~KeyringSession();

    /// Where the keyring keeps its files.
    QString folder() const { return folder_.path(); }

private:
    void startBus();
    void startKeyring();
    bool isServed() const;

    QTemporaryDir folder_;
    QProcess bus_;
    QProcess keyring_;
    QString address_;
};
