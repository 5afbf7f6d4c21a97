/*
 * Shows a modal message whose popup type decides the rest: how opaque the background is, whether
 * there is a spinner, where the text sits and which buttons appear. showMessage stores the request
 * first, because the layout and button steps read the type from it. The buttons do not act
 * themselves but fire confirmed or cancelled. The question table drives both the layout and the
 * buttons of the yes-or-no types.
 */
#include "views/ErrorPopupView.h"

#include "TextConstants.h"
#include "customComponents/BusyIndicator.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"

namespace Type = C_PopupMessageType;

namespace {

/// The name of each question's YES button.
const QHash<QString, const char*> QUESTIONS{
    {Type::CONFIRMATION, "agreeButton"},
    {Type::CONFIRMATION_EDIT, "applyButton"},
    {Type::CONFIRMATION_DELETE_SAVED_PROPERTY, "agreeDeleteSavedPropertyButton"},
    {Type::CONFIRMATION_DELETE_SAVED_SEARCH, "agreeDeleteSavedSearchButton"},
    {Type::CONFIRMATION_DELETE_PHOTO, "agreeDeletePhotoButton"},
    {Type::SUBSCRIBE, "subscribeSearchButton"},
};

} // namespace

void ErrorPopupView::showMessage(const PopupMessageVO& request)
{
    const QString& type = request.popupType;
    propertyInfo = request;
    setModal(true);
    Styles::addBackground(*this, withAlpha(Constants::WHITE, type == Type::LOGIN ? 1 : 0.9F));

    const TextStyle style = Styles::text().centred().fitted(TextFit::WrapAndShrink);
    text_ = named(add<Label>(request.popupMessage.trimmed(), style), "popupText");
    if (type == Type::LOADING)
        spinner_ = add<BusyIndicator>(QPointF());
    keepMessageAbove(height());
    addButtons();
}

void ErrorPopupView::keepMessageAbove(qreal bottom)
{
    const Metrics m;
    const QString& type = propertyInfo.popupType;
    const qreal spinner = BusyIndicator::defaultDiameter();
    const QRectF band(0, 0, m.width, bottom);

    // The text stands in the middle, in a box that ends where its neighbours begin.
    QRectF text = centredIn(band, {m.inner, std::min(m.height / 3, bottom)});
    // Makes room above the text, at most half the box: with a spinner of 40 and a box 200 high the
    // top moves down by 80, with a spinner of 150 by 100.
    if (type == Type::LOADING || type == Type::CONNECTION || type == Type::ERROR)
        text.setTop(text.top() + std::min(2 * spinner, text.height() / 2));
    if (type == Type::LOGIN)
        text = centredIn(band, {m.inner, 2 * m.field.height()});
    // In a band as high as the screen, this box ends exactly where the buttons start: with a
    // height of 600 and buttons 40 high it spans 240 to 360, and the buttons stand at 300 + 60.
    if (QUESTIONS.contains(type))
        text = centredIn(band, {m.inner, 3 * m.halfButton.height()});
    text_->setFrame(text);
    if (spinner_)
        spinner_->setPosition((band.center() - QPointF(0, spinner / 2)).toPoint());
}

// True for the types that get a button in addButtons, so the two must cover the same cases.
bool ErrorPopupView::asksSomething() const
{
    const QString& type = propertyInfo.popupType;
    return type == Type::LOGIN || type == Type::OK || QUESTIONS.contains(type);
}

void ErrorPopupView::addButtons()
{
    const Metrics m;
    const QString& type = propertyInfo.popupType;
    const qreal drop = 1.5 * m.halfButton.height();
    if (type == Type::LOGIN) {
        addLogInForm();
    } else if (type == Type::OK) {
        addButton("okButton", {(m.width - m.halfButton.width()) / 2, m.height / 1.5 + drop}, TextConstants::OK(),
                  Constants::GREEN, cancelled);
    } else if (QUESTIONS.contains(type)) {
        addButton(QUESTIONS[type], {m.margin, m.height / 2 + drop}, TextConstants::YES(), Constants::GREEN, confirmed);
        addButton("cancelButton", {2 * m.margin + m.halfButton.width(), m.height / 2 + drop}, TextConstants::CANCEL(),
                  Constants::RED, cancelled);
    }
}

void ErrorPopupView::addLogInForm()
{
    using Kind = AccountField::Kind;
    const Metrics m;
    // One step is a field and a gap of half a field; the password field and then the buttons each
    // lie one step further down.
    const qreal step = 1.5 * m.field.height();
    const QRectF first({m.margin, m.height / 2 + m.field.height()}, m.field);
    emailField = named(place<AccountField>(first, Kind::Email, TextConstants::EMAIL_PROMPT()), "emailField");
    passwordField = named(place<AccountField>(first.translated(0, step), Kind::Password,
                                              TextConstants::PASSWORD_PROMPT(), Qt::EnterKeyDefault),
                          "passwordField");

    const qreal top = passwordField->y() + step;
    addButton("popLogInButton", {m.margin, top}, TextConstants::LOG_IN(), Constants::GREEN, confirmed);
    addButton("cancelLogInButton", {m.width - m.margin - m.halfButton.width(), top}, TextConstants::CANCEL(),
              Constants::RED, cancelled);
}

void ErrorPopupView::addButton(const char* name, QPointF position, const QString& label, QColor color, Signal<>& signal)
{
    auto* button = named(place<Button>({position, Metrics().halfButton}, label, Styles::filledButton(color)), name);
    // The signal is captured by reference, so it must outlive the button's listener.
    listeners.onTap(button, [&signal] { signal.fire(); });
}
