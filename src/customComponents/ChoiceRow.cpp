/*
 * Makes a row out of two flat buttons that share its width. Changing either label lays the row out
 * again, because the split depends on the title's natural width and on whether there is a value.
 * addTo() builds the row at full screen width.
 */
#include "customComponents/ChoiceRow.h"

#include "customComponents/Styles.h"

namespace {

ButtonStyle halfStyle(QColor color, Qt::Alignment side)
{
    ButtonStyle style = Styles::flatButton(color);
    style.label.align = side | Qt::AlignVCenter;
    return style;
}

} // namespace

ChoiceRow::ChoiceRow(const QString& title, const QString& value, QColor color)
    : title_(add<Button>(title, halfStyle(color, Qt::AlignLeft))),
      value_(add<Button>(value, halfStyle(color, Qt::AlignRight)))
{
    setAccessible(QAccessible::ComboBox);
}

ChoiceRow* ChoiceRow::addTo(Sprite& parent, const QString& title, const QString& value, QColor color, qreal y)
{
    const Metrics m;
    auto* row = parent.place<ChoiceRow>({0, y, m.width, m.row}, title, value, color);
    Styles::addDivider(*row, m.margin, row->height() - 1, m.inner);
    return row;
}

void ChoiceRow::setTitle(const QString& title)
{
    title_->setLabel(title);
    layOut();
}

void ChoiceRow::setValue(const QString& value)
{
    value_->setLabel(value);
    layOut();
}

void ChoiceRow::layOut()
{
    // The buttons' own padding makes up the other half of the margin. The value gets what the title does not need.
    const qreal inset = Metrics().margin / 2;
    const QRectF inside = bounds().adjusted(inset, 0, -inset, 0);
    // Beside a value the title gets at most 55%: of 300 units, a title that needs 200 gets 165 and
    // leaves 135. Without a value it may take all 300.
    const qreal titleWidth = std::min(title_->naturalWidth() + 1, inside.width() * (value().isEmpty() ? 1 : 0.55));
    title_->setFrame({inside.topLeft(), QSizeF(titleWidth, height())});
    value_->setFrame(inside.adjusted(titleWidth, 0, 0, 0));
}
