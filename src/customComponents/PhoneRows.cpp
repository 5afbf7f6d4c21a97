#include "customComponents/PhoneRows.h"

#include "TextConstants.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/Styles.h"

PhoneRows::PhoneRows(const QStringList& phones, const QString& prompt)
    : Stack(Qt::Vertical, Metrics().margin), kept_(phones.mid(MAX_ROWS))
{
    const Metrics m;
    const qsizetype codeLength = withCountryCode({}).size();
    setWidth(m.inner);
    for (const QString& phone :
         phones.isEmpty() ? QStringList{QString()} : phones.first(std::min(phones.size(), MAX_ROWS)))
        addRow(phone.mid(codeLength), prompt);

    const auto rows = childSprites();
    const qreal side = m.field.height();
    auto* plus = rows.front()->place<Button>({m.inner - side, 0, side, side}, QString(),
                                             Styles::iconButton(Constants::PLUS_ICON, 0.7 * side, Constants::BLUE));
    named(plus, "addPhoneButton")->setAccessible(QAccessible::Button, TextConstants::ADD_PHONE());
    listeners.onTap(plus, [this, last = rows.back()] { putAfter(addRow({}, TextConstants::PHONE()), last); });
}

QStringList PhoneRows::texts() const
{
    QStringList texts;
    for (const CustomTextInputField* field : phonesArray_)
        texts.append(field->text());
    return texts;
}

Sprite* PhoneRows::addRow(const QString& text, const QString& prompt)
{
    const Metrics m;
    auto* row = place<Sprite>({{}, m.field});
    auto* code = row->place<Label>({0, 0, 2.5 * m.margin, row->height()}, '+' + withCountryCode({}),
                                   Styles::text(Constants::DARK_GREY).centred());
    auto* field =
        row->place<CustomTextInputField>({code->right(), 0, m.width - 7 * m.margin, row->height()}, prompt, "[0-9]");
    field->setText(text);
    phonesArray_.push_back(named(field, "phone" + QString::number(phonesArray_.size())));
    return row;
}
