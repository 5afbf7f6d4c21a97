#pragma once

#include "mediators/ScreenMediator.h"
#include "views/LogInView.h"

class AccountSync;

/// Starts the sign-in with what the log-in form holds.
class LogInMediator : public ScreenMediator<LogInView> {
private:
    void viewAdded(LogInView& view) override;

    Inject<AccountSync> sync_;
};
