#pragma once

#include "mediators/ScreenMediator.h"
#include "views/RegisterView.h"

class AccountSync;
class AnswerPool;

/// Checks the registration form, creates the account and signs its user in.
class RegisterMediator : public ScreenMediator<RegisterView> {
private:
    void viewAdded(RegisterView& view) override;
    void submit(const RegisterView& view);
    void registerUser(const RegisterView& view);
    void showRefusal(const Record& answer, const char* popupType);

    Inject<AccountSync> sync_;
    Inject<AnswerPool> answers_;
    /// Outlives the visit: the portal creates the account whether or not the user waits for it.
    ListenerSet registering_{&lifetime};
};
