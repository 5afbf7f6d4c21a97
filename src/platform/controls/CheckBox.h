#pragma once

#include "platform/controls/Label.h"
#include "platform/display/Image.h"

struct CheckBoxStyle {
    TextStyle label;
    QString box;
    QString tick;
    QColor tickTint;
    qreal gap = 20;
};

/// A square as high as the control, and a label; a tap on either flips it.
class CheckBox : public Sprite {
public:
    CheckBox(const QString& label, const CheckBoxStyle& style);

    bool isChecked() const { return tick_->isVisible(); }

    Signal<bool> toggled;

protected:
    void layOut() override;

private:
    qreal gap_;
    Image* box_;
    Image* tick_;
    Label* label_;
};
