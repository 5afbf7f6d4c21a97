#pragma once

#include "platform/display/View.h"

class Button;
class CustomTextInputField;

/// Asks twice for the address that the password reset mail is to go to.
class ForgotPasswordView : public View {
public:
    CustomTextInputField* emailField = nullptr;
    CustomTextInputField* repeatEmailField = nullptr;
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;

private:
    void postConstruct() override;
};
