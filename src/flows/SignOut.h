#pragma once

#include "platform/wiring/Injector.h"

class EventDispatcher;
class Navigator;
class Popups;
class UserModel;
struct GameModel;
struct ResultsModel;

/// Signs the user out and leads to the home screen.
class SignOut {
public:
    void run();
    /// The portal has refused the user's token, as after a password change elsewhere: the user is signed out here as
    /// well, and asked to sign in again, on the form of a new listing without leaving it.
    void afterTokenRefused();
    /// Removes all that the models hold of the user, and leaves the screen alone.
    void forgetUser();

private:
    Inject<EventDispatcher> dispatcher_;
    Inject<Navigator> navigator_;
    Inject<Popups> popups_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    Inject<GameModel> game_;
};
