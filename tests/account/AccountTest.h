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

    /// Waits for a message and for its end.
    void readMessage(const QString& text, Where where = Where::current())
    {
        waitForPopup(text, where);
        waitForNoPopup(where);
    }
};

inline constexpr auto HOTSPOT_PAGE = "<html>Welcome to our hotel</html>";
