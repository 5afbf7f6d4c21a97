#pragma once

#include "models/vo/PopupMessageVO.h"
#include "platform/display/View.h"

class AccountField;

/// A message over the screen: progress, information, a question, or the small sign-in form.
class ErrorPopupView : public View {
public:
    void showMessage(const PopupMessageVO& request);
    /// Moves the text and the spinner into the band that ends at `bottom`, for when something covers the rest.
    void keepMessageAbove(qreal bottom);
    /// It has inputs or buttons, which nothing may cover.
    bool asksSomething() const;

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

    Sprite* text_ = nullptr;
    Sprite* spinner_ = nullptr;
};
