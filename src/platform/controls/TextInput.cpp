/*
 * Shows a text through two labels, one for the prompt and one for the text, until a tap or
 * `takeFocus` asks for an editor, which then draws the text instead of the second label. `text_`
 * is the copy that the others follow: `setText` writes it through to the editor, and an edit comes
 * back through `editorTextChanged`. Both paths end in `showText`, which settles what the labels
 * show. Once made, the editor is kept in `editor_` and used again.
 */
#include "platform/controls/TextInput.h"

#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextBlock.h"
#include "platform/display/Quad.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace {

constexpr float PROMPT_ALPHA = 0.6F;
constexpr Duration REVEAL_DURATION = 200ms;
constexpr QChar MASK = u'•';

TextStyle boxed(const TextStyle& style, bool multiline)
{
    return multiline ? style.aligned(Qt::AlignLeft | Qt::AlignTop).fitted(TextFit::Wrap) : style;
}

} // namespace

TextInput::TextInput(TextInputOptions options) : options_(std::move(options))
{
    const TextStyle faint = options_.text.colored(withAlpha(options_.text.color, PROMPT_ALPHA));
    prompt_ = add<Label>(options_.prompt, boxed(options_.promptStyle.value_or(faint), options_.multiline));
    preview_ = add<Label>(QString(), boxed(options_.text, options_.multiline));
    setAccessible(QAccessible::EditableText, options_.prompt);

    // The order of the two handlers does not matter: both go through `makeEditor`, which returns
    // at once when there is an editor.
    listeners.onTap(this, [this] { takeFocus(); });
    touched.listen(listeners, [this](const Touch& touch) {
        if (touch.isTap && makeEditor())
            QMetaObject::invokeMethod(editor_, "placeCursor", Q_ARG(QVariant, mapFromScene(touch.position)));
    });
    disposed.listen(listeners, [this] { dropFocus(); });
}

void TextInput::setText(const QString& text)
{
    text_ = text;
    if (editor_)
        editor_->setProperty("text", text);
    showText();
}

void TextInput::setMasked(bool masked)
{
    options_.masked = masked;
    if (editor_)
        editor_->setProperty("masked", masked);
    showText();
}

QString TextInput::displayText() const
{
    return options_.masked ? QString(text_.size(), MASK) : text_;
}

void TextInput::takeFocus()
{
    if (!makeEditor())
        return;
    editor_->forceActiveFocus();
    QGuiApplication::inputMethod()->show();
    // Scrollers may be nested, so each one around the input reveals it, from the innermost
    // outwards.
    for (Sprite* outer = parentSprite(); outer; outer = outer->parentSprite()) {
        if (auto* scroller = dynamic_cast<ScrollContainer*>(outer))
            scroller->reveal(*this, REVEAL_DURATION);
    }
}

void TextInput::dropFocus()
{
    if (!editor_ || !editor_->hasFocus())
        return;
    // What a soft keyboard is still composing belongs to the text.
    QGuiApplication::inputMethod()->commit();
    // Only after the commit, which goes to the item that has the focus.
    editor_->setFocus(false);
    QGuiApplication::inputMethod()->hide();
}

void TextInput::layOut()
{
    prompt_->setFrame(bounds());
    preview_->setFrame(bounds());
    if (editor_)
        editor_->setSize(size());
}

void TextInput::editorTextChanged()
{
    // Stored before the signal fires, so that a listener calling `text()` gets the new text.
    text_ = editor_->property("text").toString();
    showText();
    UncaughtErrors::guard([this] { textChanged.fire(); });
}

void TextInput::editorAccepted()
{
    UncaughtErrors::guard([this] {
        if (returnPressed.hasListeners())
            returnPressed.fire();
        else if (options_.returnKey == Qt::EnterKeyNext)
            focusNextInput();
    });
}

void TextInput::editorTabbed()
{
    UncaughtErrors::guard([this] { focusNextInput(); });
}

// On failure `editor_` stays null and the labels stay in use, so the next call tries again.
bool TextInput::makeEditor()
{
    if (editor_)
        return true;
    QVariantMap properties{{"text", text_},
                           {"font", TextBlock::fontOf(*assets_, options_.text)},
                           {"color", options_.text.color},
                           {"inputMethodHints", options_.hints.toInt()}};
    if (!options_.multiline) {
        // The class is repeated to cover a whole text: "[0-9]" becomes "[0-9]*", which the empty
        // text matches too. Without a restriction it is ".*".
        const QString admissible = options_.restriction.isEmpty() ? "." : options_.restriction;
        properties.insert({{"masked", options_.masked},
                           {"returnKey", static_cast<int>(options_.returnKey)},
                           {"admissible", QRegularExpression(admissible + '*')}});
    }
    editor_ = templates_->create(options_.multiline ? "TextArea" : "TextLine", this, properties);
    if (!editor_)
        return false;

    // Connected after the creation, so that the text given to the new editor does not fire
    // `textChanged`. The signals belong to the template, hence the connection by name.
    connect(editor_, SIGNAL(textChanged()), this, SLOT(editorTextChanged()));
    connect(editor_, SIGNAL(tabbed()), this, SLOT(editorTabbed()));
    if (!options_.multiline)
        connect(editor_, SIGNAL(returned()), this, SLOT(editorAccepted()));
    layOut();
    // Empties the preview, or the text would be drawn twice.
    showText();
    return true;
}

void TextInput::showText()
{
    prompt_->setVisible(text_.isEmpty());
    preview_->setText(editor_ ? QString() : displayText());
}

void TextInput::focusNextInput()
{
    // The nearest container that holds other inputs too; within it, the order is from the top down.
    for (Sprite* scope = parentSprite(); scope; scope = scope->isModal() ? nullptr : scope->parentSprite()) {
        TextInput* next = nullptr;
        const auto top = [](const TextInput* input) { return input->mapToScene({}).y(); };
        for (TextInput* input : scope->findChildren<TextInput*>()) {
            // With this input at 100 and others at 40, 180 and 260, the one at 180 is next. One at
            // the same height is passed over.
            if (!input->isDisposed() && input->isVisible() && top(input) > top(this) &&
                (!next || top(input) < top(next)))
                next = input;
        }
        if (next) {
            next->takeFocus();
            return;
        }
    }
    // Nothing lies further down, and a modal sprite ends the search, so the focus does not move to
    // an input behind it.
    dropFocus();
}
