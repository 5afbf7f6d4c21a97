/*
 * Builds a band one header high directly below the header, holding a field with a text input and
 * an icon at its right end. A submitting bar makes that icon a button and fires `submitted` from
 * both it and the return key. A passive one shows a mere picture, and the return key only drops
 * the focus.
 */
#include "customComponents/SearchBar.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "platform/controls/TextInput.h"

SearchBar::SearchBar(Kind kind, QColor promptColor) : Quad(Constants::LIGHT_GREY_HEADER_BG)
{
    const Metrics m;
    const bool submits = kind == Kind::Submitting;
    setObjectName("searchBarBackground");
    setFrame({0, m.header, m.width, m.header});

    const QRectF field = centredIn(bounds(), {0.95 * m.width, 0.65 * m.header});
    place<Image>(field, Constants::BUTTON, Fit::Sliced, Constants::WHITE);

    // The text starts 8% into the field and takes 80% of it, which leaves 12% for the icon: a
    // field 300 wide has text from 24 to 264 and 36 for the icon.
    const QRectF text(field.left() + 0.08 * field.width(), field.top(), 0.8 * field.width(), field.height());
    input_ = place<TextInput>(text, TextInputOptions{.text = Styles::text(),
                                                     .prompt = TextConstants::SEARCH(),
                                                     .promptStyle = Styles::text(promptColor).centred(),
                                                     .returnKey = submits ? Qt::EnterKeySearch : Qt::EnterKeyDone});
    named(input_, submits ? "searchBarInput" : "searchbarInput")->setOpacity(0.8);

    // The icon is small, so its button takes the band's whole height.
    const QRectF end(text.right(), 0, field.right() - text.right(), height());
    // A field 60 high with an end 36 wide gives min(40, 25.2), so here the width decides.
    const qreal iconSize = std::min(field.height() / 1.5, 0.7 * end.width());
    if (!submits) {
        place<Image>(centredIn(end, {iconSize, iconSize}), Constants::SEARCH_ICON, Fit::Contain,
                     Constants::DARK_GREY_TEXT);
        input_->returnPressed.listen(listeners, [this] { input_->dropFocus(); });
        return;
    }
    auto* button =
        place<Button>(end, QString(), Styles::iconButton(Constants::SEARCH_ICON, iconSize, Constants::DARK_GREY_TEXT));
    named(button, "searchButton")->setAccessible(QAccessible::Button, TextConstants::SEARCH());
    listeners.onTap(button, [this] { submitted.fire(); });
    input_->returnPressed.listen(listeners, [this] { submitted.fire(); });
}
