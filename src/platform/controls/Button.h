#pragma once

#include "platform/controls/Label.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

struct ButtonStyle {
    TextStyle label;
    /// Space between the label and the button's sides.
    qreal padding = 0;
    QColor face = Qt::transparent;
    /// A sliced picture over the face.
    QString skin;
    QColor skinTint;
    /// Stands in the middle, or just before a centred label.
    QString icon;
    QColor iconTint;
    qreal iconSize = 0;
    /// The look while selected, where it differs.
    QString selectedSkin;
    QColor selectedLabel;
    QColor disabledLabel;
    /// Shows the selected look while pressed, instead of dimming.
    bool selectsOnPress = false;
};

/// A label, an icon or both on a skin. Listen with `listeners.onTap(button, ...)`.
class Button : public Quad {
public:
    Button(const QString& label, ButtonStyle style);

    void setLabel(const QString& label);
    QString label() const { return label_->text(); }
    /// The width that the label and its padding ask for.
    qreal naturalWidth() const { return label_->naturalWidth() + 2 * style_.padding; }
    void setStyle(ButtonStyle style);
    const ButtonStyle& style() const { return style_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QString accessibleName() const override;

protected:
    void layOut() override;

private:
    void showState();

    ButtonStyle style_;
    Image* skin_;
    Image* icon_;
    Label* label_;
    bool selected_ = false;
    bool pressed_ = false;
};
