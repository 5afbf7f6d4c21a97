#pragma once

#include "account/AccountTest.h"
#include "views/ProfileView.h"

#include <QDirIterator>
#include <QLoggingCategory>

/// A test of where the API token goes. It keeps every line that the application logs.
class TokenTest : public AccountTest {
protected:
    TokenTest()
    {
        QLoggingCategory::setFilterRules("domivo.debug=true");
        logged().clear();
        previousHandler_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { logged() << line; });
    }

    ~TokenTest() override
    {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::setFilterRules({});
    }

    static QStringList& logged()
    {
        static QStringList lines;
        return lines;
    }

    /// Signs in on the log-in screen and waits for the profile.
    void signInOnForm()
    {
        launch();
        tap("profileBtn");
        signIn();
        waitFor<ProfileView>();
        settle();
    }

    void signOutFromMenu()
    {
        tap("mainMenuBtn");
        tap("signOutBtn");
        settle();
    }

    /// The files under the test's folders, the application's data folder among them, whose bytes hold the text.
    QStringList filesHolding(const QString& text, const QStringList& more = {}) const
    {
        QStringList holding;
        for (const QString& root : QStringList{folder.path(), qEnvironmentVariable("XDG_DATA_HOME")} + more) {
            for (QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
                QFile file(files.next());
                if (file.open(QFile::ReadOnly) && file.readAll().contains(text.toUtf8()))
                    holding << file.fileName();
            }
        }
        return holding;
    }

    /// Starts again after a sign-in with the token, and checks that the user is signed in with it, while no file
    /// other than those of `more` and no log line holds it; then signs out.
    void restartSignedInAndSignOut(const QString& token, const QStringList& more = {})
    {
        server.clearRequests();
        launch();
        EXPECT_TRUE(user().isLoggedIn());
        EXPECT_EQ(menuButtonLabel(), TextConstants::SIGN_OUT());
        EXPECT_THAT(ownIdsAuthorizations(), testing::ElementsAre("Token " + token.toStdString()));
        EXPECT_THAT(filesHolding(token, more), testing::IsEmpty());
        EXPECT_THAT(logged().filter(token), testing::IsEmpty());
        signOutFromMenu();
    }

    /// The authorizations that the own listing ids were asked for with.
    std::vector<std::string> ownIdsAuthorizations() const
    {
        std::vector<std::string> sent;
        for (const portal::Request& request : requests("GET", "?own"))
            sent.push_back(request.authorization);
        return sent;
    }

private:
    QtMessageHandler previousHandler_ = nullptr;
};
