#pragma once

#include "models/vo/PopupMessageVO.h"
#include "platform/display/View.h"

class AccountField;

/// A message over the screen: progress, information, a question, or the small sign-in form.
class ErrorPopupView : public View {
public:
    void showMessage(const PopupMessageVO& request);

    /// The request shown, for the action that its YES runs.
    PopupMessageVO propertyInfo;
    /// Only the sign-in form has them.
    AccountField* emailField = nullptr;
    AccountField* passwordField = nullptr;

    /// YES or LOG_IN was tapped.
    Signal<> confirmed;
    /// A button that only closes was tapped.
    Signal<> cancelled;

private:
    void addButtons();
    void addLogInForm();
    void addButton(const char* name, QPointF position, const QString& label, QColor color, Signal<>& signal);
};
