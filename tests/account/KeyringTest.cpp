/*
 * Checks where the sign-in token is kept: in the fake keyring, or in the savedUser file while no
 * keyring takes it. The tests set the keyring's mode and delay, start the app again and compare
 * three places: the user model in memory, the stored file and the keyring's entries. The rule
 * behind them is that the file calls the user signed in only when a later start can get hold of
 * the matching token.
 */
#include "account/TokenTest.h"

#include "flows/Navigator.h"
#include "views/HomeView.h"

using namespace TextConstants;
using testing::ElementsAre;
using testing::IsEmpty;
using Mode = FakeKeyring::Mode;

namespace {

class Keyring : public TokenTest {
protected:
    // Empty when the keyring holds no token, so that a missing entry can be compared like a value.
    QString keptToken() const
    {
        const auto found = keyring.entries.find("token");
        return found == keyring.entries.end() ? QString() : found->second;
    }

    // The raw bytes rather than the parsed record, so that a comparison notices a rewrite of any
    // kind. A file that can't be opened reads as empty.
    QByteArray storedBytes() const
    {
        QFile file(settings.dataDirectory + "/savedUser.json");
        return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(Keyring, TheTokenLivesInTheKeyringAndInNoFileOrLog)
{
    signInOnForm();
    const QString token = user().token();
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(keptToken(), token);
    EXPECT_TRUE(stored("savedUser")["isLoggedIn"].isTruthy());

    restartSignedInAndSignOut(token);
    EXPECT_EQ(keptToken(), "");
    // Counted after the sign-out: a start whose store says signed out must not even ask the
    // keyring.
    const int reads = keyring.reads;
    launch();
    EXPECT_FALSE(user().isLoggedIn());
    EXPECT_EQ(keyring.reads, reads);
}

TEST_F(Keyring, WithoutAKeyringTheTokenStaysInThePrivateFileUntilOneTakesIt)
{
    keyring.mode = Mode::Absent;
    signInOnForm();
    const QString token = user().token();
    EXPECT_EQ(stored("savedUser")["userInformation"]["token"].text(), token);
    // While the file holds the token, neither the group nor others may read or write it.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(settings.dataDirectory + "/savedUser.json") & others);

    // A store of an older version is one such.
    for (const Mode mode : {Mode::Absent, Mode::Refusing, Mode::Locked, Mode::Open}) {
        // Each start offers the token again. It stays in the file through the first three modes,
        // and leaves it once the open keyring has taken it.
        keyring.mode = mode;
        launch();
        EXPECT_TRUE(user().isLoggedIn());
        EXPECT_EQ(user().token(), token);
        EXPECT_EQ(filesHolding(token).isEmpty(), mode == Mode::Open);
    }
    EXPECT_EQ(keptToken(), token);
    // The files no longer hold the token, so this start can sign in only with the one from the
    // keyring.
    launch();
    EXPECT_TRUE(user().isLoggedIn() && stored("savedUser")["isLoggedIn"].isTruthy());
}

TEST_F(Keyring, ALockedRefusingAbsentOrLateKeyringSignsNobodyInOnAGuess)
{
    signInOnForm();
    const QString token = user().token();
    // A keyring that fails at a start must change neither the file nor its own entry, or a later
    // start could not sign in any more.
    const QByteArray before = storedBytes();
    for (const Mode mode : {Mode::Locked, Mode::Refusing, Mode::Absent}) {
        keyring.mode = mode;
        server.clearRequests();
        launch();
        EXPECT_FALSE(user().isLoggedIn());
        EXPECT_EQ(popupType(), "");
        EXPECT_EQ(menuButtonLabel(), SIGN_IN());
        EXPECT_THAT(ownIdsAuthorizations(), IsEmpty());
        EXPECT_EQ(storedBytes(), before);
        EXPECT_EQ(keptToken(), token);
    }

    keyring.mode = Mode::Open;
    // The answer now comes after the launch: the app starts signed out, and signs in by itself
    // once the token arrives.
    keyring.delay = 5s;
    server.clearRequests();
    launch();
    EXPECT_FALSE(user().isLoggedIn());
    EXPECT_THAT(ownIdsAuthorizations(), IsEmpty());
    waitUntil([this] { return user().isLoggedIn(); });
    EXPECT_GE(clock().now(), 5s);
    settle();
    EXPECT_THAT(ownIdsAuthorizations(), ElementsAre("Token " + token.toStdString()));
    EXPECT_EQ(menuButtonLabel(), SIGN_OUT());
    EXPECT_EQ(popupType(), "");
}

TEST_F(Keyring, ASignInCutShortLeavesTheUserSignedOutAndNeverWithoutAToken)
{
    // Killed before the keyring has the token, or after but before the file could say so.
    keyring.delay = 5s;
    for (const bool keyringGotIt : {false, true}) {
        launch();
        tap("profileBtn");
        signIn();
        waitUntil([this] { return user().isLoggedIn(); });
        // Memory is ahead of the file here: the file may not claim a sign-in before the keyring
        // has the token.
        EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
        quit();
        if (keyringGotIt)
            keyring.entries["token"] = "an earlier token";
        launch();
        EXPECT_FALSE(user().isLoggedIn());
        // The closing quote makes this look for a JSON member name, whatever its value.
        EXPECT_THAT(filesHolding("token\""), IsEmpty());
    }

    // A keyring that refuses the token keeps the sign-in for this run alone.
    keyring.delay = 0ms;
    keyring.mode = Mode::Refusing;
    signInOnForm();
    EXPECT_TRUE(user().isLoggedIn());
    EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
    EXPECT_THAT(filesHolding(user().token()), IsEmpty());
    launch();
    EXPECT_FALSE(user().isLoggedIn());
}

TEST_F(Keyring, AStartSignedOutRemovesATokenThatASignOutLeftBehind)
{
    // The process ended before the keyring had carried out the sign-out's removal.
    for (const char* store : {"{}", R"({"isLoggedIn":false})", ""}) {
        SCOPED_TRACE(store);
        keyring.entries["token"] = "left behind";
        // The store is exchanged while the app is not running, so that the next launch is the
        // first to read it. The last case has no file at all.
        quit();
        if (*store != '\0')
            this->store("savedUser", store);
        else
            QFile::remove(settings.dataDirectory + "/savedUser.json");
        launch();
        EXPECT_EQ(keptToken(), "");
        EXPECT_FALSE(user().isLoggedIn());
    }
}

TEST_F(Keyring, ASlowWriteForAnEarlierSignInNeverSignsInWithItsToken)
{
    keyring.delay = 5s;
    signInOnForm();
    const QString earlier = user().token();
    get<Navigator>().open(Screen::LogInView);
    signIn();
    waitFor<ProfileView>();
    const QString later = user().token();
    // Without two different tokens the checks below could not tell the sign-ins apart.
    ASSERT_NE(earlier, later);

    // The earlier write has landed and the later one has not.
    waitUntil([this, &earlier] { return keptToken() == earlier; });
    settle();
    // The write that has finished belongs to the earlier sign-in, so it may not mark the later one
    // as kept.
    EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
    quit();
    launch();
    // Being signed out is accepted here, and so is the later token; the earlier one alone is ruled
    // out.
    EXPECT_FALSE(user().isLoggedIn() && user().token() == earlier);
}

} // namespace
