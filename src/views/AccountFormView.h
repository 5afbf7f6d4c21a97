#pragma once

#include "customComponents/CustomTextInputField.h"
#include "platform/display/View.h"

class Button;
class TabBar;

/// What the log-in and the registration screen share: the tabs that lead from one to the other, above a form.
class AccountFormView : public View {
public:
    TabBar* logInRegisterTabBar = nullptr;

    /// The user asks for the other of the two screens.
    Signal<> otherTabChosen;
    /// The form's button was tapped, or the return key pressed in its last input.
    Signal<> submitted;

protected:
    enum Tab { LogInTab, RegisterTab };

    /// Builds the background and the tabs. Returns the sprite that the rest goes on, in screen coordinates.
    Sprite& addForm(Tab ownTab);
    AccountField* addField(const char* name, qreal y, AccountField::Kind kind, const QString& prompt,
                           Qt::EnterKeyType returnKey = Qt::EnterKeyNext);
    Button* addSubmitButton(const char* name, qreal y, const QString& label);

private:
    void submit();

    Sprite* form_ = nullptr;
    std::vector<TextInput*> inputs_;
};
