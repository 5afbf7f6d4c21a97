#pragma once

#include "views/AccountFormView.h"

/// The e-mail and password form, with the ways to the registration and the password reset.
class LogInView : public AccountFormView {
public:
    AccountField* emailField = nullptr;
    AccountField* passwordField = nullptr;
    Button* logInButton = nullptr;
    Button* forgotPasswordButton = nullptr;

private:
    void postConstruct() override;
};
