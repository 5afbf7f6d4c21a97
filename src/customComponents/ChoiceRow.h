#pragma once

#include "platform/controls/Button.h"

/// A title on the left and the chosen value on the right; a tap anywhere on it asks for the picker.
class ChoiceRow : public Sprite {
public:
    ChoiceRow(const QString& title, const QString& value, QColor color);

    void setTitle(const QString& title);
    void setValue(const QString& value);
    QString title() const { return title_->label(); }
    QString value() const { return value_->label(); }

    /// A row across the screen, with a line under it.
    static ChoiceRow* addTo(Sprite& parent, const QString& title, const QString& value, QColor color, qreal y = 0);

    QString accessibleName() const override { return (title() + ' ' + value()).trimmed(); }

protected:
    void layOut() override;

private:
    Button* title_;
    Button* value_;
};
