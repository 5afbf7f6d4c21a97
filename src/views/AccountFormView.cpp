/*
 * Builds a scrolling form step by step for a derived screen and reports what the user does through
 * signals. addForm must come first, as it creates the sprite that the fields and the button are
 * placed on. addField then collects the inputs, and submit, reached from the button or the Go key,
 * takes the focus from all of them before it fires.
 */
#include "views/AccountFormView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "platform/controls/ScrollContainer.h"

Sprite& AccountFormView::addForm(Tab ownTab)
{
    const Metrics m;
    Styles::addBackground(*this);
    // It scrolls only on a screen too low for it.
    auto* scroller = place<ScrollContainer>(m.screen, Qt::Vertical);
    scroller->setElastic(false);
    form_ = scroller->content->place<Sprite>(m.screen);

    logInRegisterTabBar =
        Styles::addTabBar(*form_, 1.5 * m.header, {TextConstants::LOG_IN(), TextConstants::REGISTER()});
    named(logInRegisterTabBar, "logInRegisterTabBar")->setSelectedIndex(ownTab);
    // The bar is set back to this screen's own tab at once, and the switch itself is left to
    // whoever hears otherTabChosen.
    logInRegisterTabBar->changed.listen(listeners, [this, ownTab](int) {
        logInRegisterTabBar->setSelectedIndex(ownTab);
        otherTabChosen.fire();
    });
    return *form_;
}

AccountField* AccountFormView::addField(const char* name, qreal y, AccountField::Kind kind, const QString& prompt,
                                        Qt::EnterKeyType returnKey)
{
    const Metrics m;
    auto* field = named(form_->place<AccountField>({{m.margin, y}, m.field}, kind, prompt, returnKey), name);
    inputs_.push_back(field->textInput);
    if (returnKey == Qt::EnterKeyGo)
        field->textInput->returnPressed.listen(listeners, [this] { submit(); });
    return field;
}

Button* AccountFormView::addSubmitButton(const char* name, qreal y, const QString& label)
{
    const Metrics m;
    auto* button = form_->place<Button>({{m.margin, y}, m.wideButton}, label, Styles::filledButton(Constants::GREEN));
    listeners.onTap(button, [this] { submit(); });
    // A button from 500 to 560 on a screen 480 high makes the form 560 high; on a screen 800 high
    // it stays 800.
    form_->setHeight(std::max(m.height, button->bottom()));
    return named(button, name);
}

void AccountFormView::submit()
{
    for (TextInput* input : inputs_)
        input->dropFocus();
    submitted.fire();
}
