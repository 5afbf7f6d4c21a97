#include "account/TokenTest.h"

#include "platform/storage/KeychainSecrets.h"
#include "support/HeldTimer.h"
#include "support/KeyringSession.h"
#include "support/Sanitizer.h"

#include <QRegularExpression>

using namespace TextConstants;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The application on the desktop's real keyring, or on a bus where none answers. The tests of a suite share one
/// session, since a process keeps its first connection to the bus.
template <KeyringSession::Keyring kind>
class OnSessionBus : public TokenTest {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<KeyringSession>(kind); }
    static void TearDownTestSuite() { session_.reset(); }

    OnSessionBus()
    {
        secrets = [] { return std::make_unique<KeychainSecrets>("Domivo"); };
    }

    /// Asks the keyring itself, beside the application.
    std::pair<SecretStore::Outcome, QString> keyringEntry()
    {
        KeychainSecrets keychain("Domivo");
        ListenerSet owner;
        std::pair<SecretStore::Outcome, QString> found;
        bool answered = false;
        keychain.read(owner, "token", [&](SecretStore::Outcome outcome, const QString& secret) {
            found = {outcome, secret};
            answered = true;
        });
        waitUntil([&] { return answered; });
        return found;
    }

    /// Signs in on the form while the keyring is stopped, so that it has yet to answer for the new token.
    QString signInWhileTheKeyringWaits()
    {
        launch();
        session_->pause(true);
        tap("profileBtn");
        signIn();
        waitUntil([this] { return user().isLoggedIn(); });
        return user().token();
    }

    QStringList filesHolding(const QString& text) const { return TokenTest::filesHolding(text, {session_->folder()}); }

    static std::unique_ptr<KeyringSession> session_;
};

template <KeyringSession::Keyring kind>
std::unique_ptr<KeyringSession> OnSessionBus<kind>::session_;

using SecretService = OnSessionBus<KeyringSession::Keyring::Unlocked>;
using LockedSecretService = OnSessionBus<KeyringSession::Keyring::Locked>;
using NoSecretService = OnSessionBus<KeyringSession::Keyring::None>;

/// The application where no session bus is there at all.
class NoSessionBus : public TokenTest {
protected:
    NoSessionBus()
    {
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
            saved_.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        secrets = [] { return std::make_unique<KeychainSecrets>("Domivo"); };
    }

    ~NoSessionBus() override
    {
        for (const auto& [name, value] : saved_) {
            if (!value.isNull())
                qputenv(name, value);
        }
    }

private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(SecretService, KeepsTheTokenOverARestartAndInNoFileOrLog)
{
    signInOnForm();
    const QString token = user().token();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(keyringEntry(), std::pair(SecretStore::Outcome::Done, token));
    EXPECT_TRUE(stored("savedUser")["isLoggedIn"].isTruthy());

    restartSignedInAndSignOut(token, {session_->folder()});
    EXPECT_EQ(keyringEntry().first, SecretStore::Outcome::Missing);
    launch();
    EXPECT_FALSE(user().isLoggedIn());
    EXPECT_THAT(filesHolding(token), IsEmpty());
}

TEST_F(SecretService, AnOlderStoreGivesItsTokenToTheKeyring)
{
    store("savedUser", R"({"isLoggedIn":true,"userInformation":{"username":"anna@domivo.example","token":"older"}})");
    // The portal would refuse the made-up token, and that would end the sign-in.
    server.inject({.targetContains = "own", .times = -1});
    launch();
    EXPECT_TRUE(user().isLoggedIn());
    EXPECT_EQ(keyringEntry(), std::pair(SecretStore::Outcome::Done, QString("older")));
    EXPECT_THAT(filesHolding("older"), IsEmpty());
    launch();
    EXPECT_EQ(user().token(), "older");
}

TEST_F(SecretService, AnEndingStoreFinishesTheJobsAlreadyAsked)
{
    launch();
    {
        KeychainSecrets keychain("Domivo");
        ListenerSet owner;
        bool written = false;
        keychain.write(owner, "token", "a token", [&](SecretStore::Outcome) { written = true; });
        waitUntil([&] { return written; });
        ASSERT_TRUE(session_->holds("Domivo", "token"));
        // As a sign-out just before the application quits asks it.
        keychain.remove(owner, "token", [](SecretStore::Outcome) {});
    }
    EXPECT_FALSE(session_->holds("Domivo", "token"));
}

TEST_F(SecretService, QuittingJustAfterASignInKeepsItOnceTheKeyringHasTheToken)
{
    launch();
    tap("profileBtn");
    signIn();
    // The account is in, and the keyring has yet to answer for its token.
    waitUntil([this] { return user().isLoggedIn(); });
    const QString token = user().token();
    quit();
    launch();
    EXPECT_EQ(keyringEntry(), std::pair(SecretStore::Outcome::Done, token));
    waitUntil([this] { return user().isLoggedIn(); });
    EXPECT_EQ(user().token(), token);
}

TEST_F(SecretService, QuittingWaitsNoMoreThanItsTimeForAKeyringThatDoesNotAnswer)
{
    launch();
    session_->pause(true);
    ListenerSet owner;
    get<SecretStore>().remove(owner, "token", [](SecretStore::Outcome) {});
    // Waiting for the keyring would last until the bus gives up on it, some 25 seconds.
    const HeldTimer quitting;
    quit();
    session_->pause(false);
    if (!IS_SANITIZED) {
        EXPECT_LT(quitting.elapsed(), KeychainSecrets::FINISHING_TIME.count() + 5000);
    }
}

TEST_F(SecretService, AKeyringThatDoesNotAnswerInTimeNeverHasTheTokenPutInTheFile)
{
    const QString token = signInWhileTheKeyringWaits();
    // The bus gives up on the keyring after its own time, some 25 seconds.
    waitUntil([this] { return !get<SecretStore>().isBusy(); });
    session_->pause(false);
    settle();
    EXPECT_THAT(filesHolding(token), IsEmpty());
    EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
}

TEST_F(SecretService, AKeyringKilledWhileItStoresTheTokenRefusesItAndNoFileHoldsIt)
{
    const QString token = signInWhileTheKeyringWaits();
    session_->kill();
    waitUntil([this] { return !get<SecretStore>().isBusy(); });
    settle();
    EXPECT_TRUE(user().isLoggedIn());
    EXPECT_THAT(filesHolding(token), IsEmpty());
    EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
    EXPECT_THAT(logged().filter("No keyring answers"), IsEmpty());
    session_->revive();
}

TEST_F(LockedSecretService, ALockedKeyringIsToldAsLocked)
{
    store("savedUser", R"({"isLoggedIn":true,"userInformation":{"username":"anna@domivo.example"}})");
    launch();
    waitUntil([] { return logged().filter("locked").size() == 1; });
    EXPECT_FALSE(user().isLoggedIn());
    EXPECT_THAT(logged().filter("no token"), IsEmpty());

    // A sign-in whose token the keyring cannot take lasts this run; the start reads the stored one again.
    logged().clear();
    signInOnForm();
    EXPECT_THAT(logged().filter("locked"), testing::SizeIs(2));
    EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
    EXPECT_THAT(filesHolding(user().token()), IsEmpty());
}

TEST_F(NoSessionBus, SaysOnceThatNoKeyringAnswersAndKeepsTheTokenInTheFile)
{
    // As a user runs it, without the debug log.
    QLoggingCategory::setFilterRules({});
    for (int signIns = 0; signIns < 2; ++signIns) {
        signInOnForm();
        EXPECT_EQ(stored("savedUser")["userInformation"]["token"].text(), user().token());
        signOutFromMenu();
        quit();
    }
    EXPECT_THAT(logged().filter("No keyring answers"), testing::SizeIs(1));
    EXPECT_THAT(logged().filter("KeychainSecrets"), testing::SizeIs(1));
    // Such as the libraries' own reasons, which tell of trying to start a bus.
    EXPECT_THAT(logged().filter(QRegularExpression("d-?bus", QRegularExpression::CaseInsensitiveOption)), IsEmpty());
}

TEST_F(NoSecretService, TheTokenStaysInThePrivateFile)
{
    signInOnForm();
    const QString token = user().token();
    EXPECT_EQ(keyringEntry().first, SecretStore::Outcome::NoService);
    EXPECT_EQ(stored("savedUser")["userInformation"]["token"].text(), token);
    launch();
    EXPECT_TRUE(user().isLoggedIn());
    EXPECT_EQ(user().token(), token);
    EXPECT_THAT(logged().filter(token), IsEmpty());
}

} // namespace
