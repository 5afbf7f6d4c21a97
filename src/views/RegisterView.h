#pragma once

#include "views/AccountFormView.h"

/// The form for a new account.
class RegisterView : public AccountFormView {
public:
    /// Whether every input holds something.
    bool validFields() const;
    /// Whether the password and its confirmation agree.
    bool validPassword() const { return passwordField->text() == confirmPasswordField->text(); }

    AccountField* firstNameField = nullptr;
    AccountField* lastNameField = nullptr;
    AccountField* emailField = nullptr;
    AccountField* phoneField = nullptr;
    AccountField* passwordField = nullptr;
    AccountField* confirmPasswordField = nullptr;
    Button* registerButton = nullptr;

private:
    void postConstruct() override;
};
