/*
 * Keeps the numbers in `texts_` in the order they were made, while the rows show them in another;
 * `numberAt` leads from a row's place to its number. `makeRow` fills a field from `texts_` and
 * writes each edit back, so a row can be dropped and made again without loss. `addRow` appends a
 * number, reloads the rows, fits the height and scrolls to the new row.
 */
#include "customComponents/PhoneRows.h"

#include "TextConstants.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"

namespace {
/// A longer list scrolls within this many rows, the last cut in half to show that it goes on.
constexpr qreal MOST_ROWS_IN_VIEW = 4.5;
} // namespace

PhoneRows::PhoneRows(const QStringList& phones, const QString& prompt)
    : rows(named(
          add<VirtualList>(
              Qt::Vertical, Metrics().field.height(), [this](int place) { return makeRow(place); }, Metrics().margin),
          "phoneRows")),
      listed_(static_cast<int>(std::max<qsizetype>(1, phones.size()))), prompt_(prompt)
{
    // Each given phone is taken to begin with the code, whose length is cut off: of twelve
    // characters, ten remain.
    const qsizetype codeLength = withCountryCode({}).size();
    for (const QString& phone : phones)
        texts_.append(phone.mid(codeLength));
    // Without phones there is still one empty number, to match `listed_`, which is at least 1.
    if (texts_.isEmpty())
        texts_.append(QString());
    setWidth(Metrics().inner);
    rows->setWidth(width());
    // The count is set only now, because `makeRow` needs the texts, `listed_` and the prompt.
    rows->setCount(static_cast<int>(texts_.size()));
    fitHeight();
}

int PhoneRows::numberAt(int place) const
{
    // With 2 listed of 5 numbers, places 0 and 1 show numbers 0 and 1, and places 2, 3 and 4 show
    // 4, 3 and 2.
    return place < listed_ ? place : static_cast<int>(texts_.size()) - 1 - (place - listed_);
}

std::unique_ptr<Sprite> PhoneRows::makeRow(int place)
{
    const Metrics m;
    const int number = numberAt(place);
    auto row = std::make_unique<Sprite>();
    row->setSize(m.field);
    auto* code = row->place<Label>({0, 0, 2.5 * m.margin, row->height()}, '+' + withCountryCode({}),
                                   Styles::text(Constants::DARK_GREY).centred());
    auto* field = row->place<CustomTextInputField>({code->right(), 0, m.width - 7 * m.margin, row->height()},
                                                   number < listed_ ? prompt_ : TextConstants::PHONE(), "[0-9]");
    field->setText(texts_.at(number));
    named(field, "phone" + QString::number(number));
    // The listener holds the number, not the place: adding a row moves places, but never an index
    // in `texts_`.
    field->textInput->textChanged.listen(row->listeners, [this, field, number] { texts_[number] = field->text(); });

    if (place == 0) {
        const qreal side = m.field.height();
        auto* plus = row->place<Button>({m.inner - side, 0, side, side}, QString(),
                                        Styles::iconButton(Constants::PLUS_ICON, 0.7 * side, Constants::BLUE));
        named(plus, "addPhoneButton")->setAccessible(QAccessible::Button, TextConstants::ADD_PHONE());
        row->listeners.onTap(plus, [this] { addRow(); });
    }
    return row;
}

void PhoneRows::addRow()
{
    texts_.append(QString());
    // The new row stands directly below the listing's last, so the rows from there on show other numbers.
    rows->reload(static_cast<int>(texts_.size()));
    fitHeight();
    const qreal start = rows->offsetOf(listed_);
    const qreal end = start + rows->pitch() - Metrics().margin;
    // Scrolls no further than it takes to see the whole new row. With a pitch of 50, a margin of
    // 10, 6 listed rows and a view of 225, the row spans 300 to 340: a position of 0 becomes 115,
    // while 200 stays.
    rows->scrollTo(std::clamp(rows->scrollPosition(), end - rows->height(), start));
}

void PhoneRows::fitHeight()
{
    const auto count = static_cast<qreal>(texts_.size());
    // With a pitch of 50 and a margin of 10, three rows take 140, without the gap after the last;
    // five or more take 225.
    const qreal height =
        count <= MOST_ROWS_IN_VIEW ? count * rows->pitch() - Metrics().margin : MOST_ROWS_IN_VIEW * rows->pitch();
    rows->setHeight(height);
    setHeight(height);
}
