#pragma once

#include "mediators/ScreenMediator.h"
#include "views/ForgotPasswordView.h"

/// Asks the portal for a password reset mail.
class ForgotPasswordMediator : public ScreenMediator<ForgotPasswordView> {
private:
    void viewAdded(ForgotPasswordView& view) override;
    void requestMail(const ForgotPasswordView& view);
    void openLogIn() { navigator->open(Screen::LogInView, TextConstants::LOG_IN()); }
};
