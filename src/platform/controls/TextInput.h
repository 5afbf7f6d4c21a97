#pragma once

#include "platform/controls/Label.h"
#include "platform/display/QmlTemplates.h"

struct TextInputOptions {
    TextStyle text;
    QString prompt;
    /// The text's style, fainter, where not given.
    std::optional<TextStyle> promptStyle;
    /// The admissible characters as a regular-expression class such as "[0-9]"; empty for any.
    QString restriction;
    bool masked = false;
    bool multiline = false;
    /// For the soft keyboard. Sentences start with a capital unless a hint says otherwise.
    Qt::InputMethodHints hints = Qt::ImhNone;
    Qt::EnterKeyType returnKey = Qt::EnterKeyDefault;
};

/// Editable text without a background. It is a plain label until it first gets the focus; only then is Qt's editor
/// made, so a form of many fields opens quickly.
class TextInput : public Sprite {
    Q_OBJECT

public:
    explicit TextInput(TextInputOptions options);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void setMasked(bool masked);
    const TextInputOptions& options() const { return options_; }
    /// What the user sees: the text, or its mask.
    QString displayText() const;

    void takeFocus();
    void dropFocus();
    bool isFocused() const { return editor_ && editor_->hasActiveFocus(); }

    /// Without a listener, a return key labelled "next" moves on to the following input.
    Signal<> returnPressed;
    Signal<> textChanged;

protected:
    void layOut() override;

private Q_SLOTS:
    void editorTextChanged();
    void editorAccepted();
    void editorTabbed();

private:
    bool makeEditor();
    void showText();
    void focusNextInput();

    Inject<QmlTemplates> templates_;
    Inject<AssetStore> assets_;
    TextInputOptions options_;
    QString text_;
    Label* prompt_;
    Label* preview_;
    QQuickItem* editor_ = nullptr;
};
