#pragma once

#include "TextConstants.h"
#include "platform/storage/Record.h"
#include "portal/Server.h"
#include "support/Driver.h"
#include "support/FakeKeyring.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out);

/// A test of the whole application against a portal of its own, with a data folder of its own.
/// It fails if an error reaches the uncaught-error hook, and keeps a screenshot when it fails.
class AppTest : public testing::Test, public Driver {
protected:
    explicit AppTest(int listings = portal::Options().listings);
    void TearDown() override;

    /// Starts the application, or restarts it with the data it has, and waits for the home screen and its first frame,
    /// so that what the first drawing takes is behind a test.
    void launch(Devices devices = {});
    /// Stores an account as an earlier sign-in would have, and launches.
    void launchSignedIn(const char* email = portal::DEMO_EMAIL, Devices devices = {});
    /// Starts the application and does not wait for any screen.
    void start(Devices devices = {});

    /// A device store as it is on the disk once every store is written; null if there is none.
    Record stored(const QString& name);
    void store(const QString& name, const QByteArray& json) const;
    /// The requests that the portal has got with that method and with that text in their path or query.
    std::vector<portal::Request> requests(const std::string& method, const std::string& targetContains) const;

    /// Lets everything come to rest, draws the window, and saves it if DOMIVO_SCREENSHOTS names a folder.
    void screenshot(const QString& name);
    /// The same while something is still under way.
    void snapshot(const QString& name);

    QTemporaryDir folder;
    portal::Server server;
    /// What the application keeps its token in, across restarts.
    FakeKeyring keyring;
    /// Makes each run's secret store, in place of the fake keyring's.
    std::function<std::unique_ptr<SecretStore>()> secrets;
    /// To be changed before the launch.
    Settings settings;
    bool allowsUncaughtErrors = false;

private:
    ListenerSet listeners_;
    int framesShown_ = 0;
};

struct Look {
    QSize screen;
    bool english;
};
void PrintTo(const Look& look, std::ostream* out);

/// A walk through screens that runs at every screen size in both languages: `TEST_P(Tour, Name)`.
/// `scripts/screenshots` keeps its pictures.
class Tour : public AppTest, public testing::WithParamInterface<Look> {
protected:
    Tour() { settings.windowSize = GetParam().screen; }

    /// Call it on the home screen.
    void useLanguage()
    {
        if (GetParam().english)
            switchToEnglish();
    }
};
