#pragma once

#include "models/UserModel.h"
#include "platform/controls/Button.h"
#include "support/AppTest.h"

/// A test of the screens around the user's account.
class AccountTest : public AppTest {
protected:
    using Variables = std::multimap<std::string, std::string>;

    UserModel& user() const { return get<UserModel>(); }

    /// What the side menu's sign button reads.
    QString menuButtonLabel()
    {
        tap("mainMenuBtn");
        return find<Button>("signOutBtn").label();
    }

    /// Fills in and sends the form of the log-in screen, or of the popup.
    void signIn(const QString& email = portal::DEMO_EMAIL, const QString& password = portal::DEMO_PASSWORD)
    {
        fill("emailField", email);
        fill("passwordField", password);
        tap(has("popLogInButton") ? "popLogInButton" : "logInButton");
    }

    /// Gives a canned answer to the next requests with that text in their address; -1 is to all of them.
    void answer(const std::string& target, int status, const std::string& body = {}, int times = 1)
    {
        server.inject({.kind = portal::Fault::Kind::Answer,
                       .targetContains = target,
                       .times = times,
                       .status = status,
                       .body = body});
    }

    void hold(const std::string& method, const std::string& target)
    {
        server.inject({.kind = portal::Fault::Kind::Hold, .method = method, .targetContains = target});
    }

    void waitForHeldRequest()
    {
        waitUntil([this] { return server.heldRequests() == 1; });
    }

    /// Nobody is signed in, in memory, in the store or in the keyring, and the side menu offers to sign in.
    void expectNobodySignedIn(Where where = Where::current())
    {
        SCOPED_TRACE(testing::Message() << where.file_name() << ':' << where.line());
        EXPECT_FALSE(user().isLoggedIn());
        EXPECT_FALSE(stored("savedUser")["isLoggedIn"].isTruthy());
        EXPECT_TRUE(stored("savedUser")["userInformation"]["token"].isNull());
        EXPECT_EQ(keyring.entries.count("token"), 0U);
        EXPECT_EQ(menuButtonLabel(), TextConstants::SIGN_IN());
        tap("mainMenuBtn"); // closes the menu again
    }

    /// Waits for a message and for its end.
    void readMessage(const QString& text, Where where = Where::current())
    {
        waitForPopup(text, where);
        waitForNoPopup(where);
    }
};

inline constexpr auto HOTSPOT_PAGE = "<html>Welcome to our hotel</html>";
