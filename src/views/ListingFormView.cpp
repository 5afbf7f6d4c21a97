/*
 * Supplies the building blocks from which the listing forms are put together. beginForm creates
 * the scrolling column and the footer and must run first, since the other helpers add to them
 * unchecked. Rows appear in the order in which the helpers are called, and each helper stores its
 * rows in the public members. Choice rows start with the "select" text as their value.
 */
#include "views/ListingFormView.h"

#include "TextConstants.h"
#include "customComponents/ChoiceRow.h"
#include "customComponents/CustomDescriptionInputField.h"
#include "customComponents/PhoneRows.h"
#include "customComponents/PictureStrip.h"
#include "customComponents/Styles.h"
#include "models/UserModel.h"

using namespace TextConstants;

namespace {
// The pattern given to the house number and price fields.
constexpr auto DIGITS = "[0-9]";
constexpr Duration REVEAL_PHOTO = 400ms;
} // namespace

void ListingFormView::beginForm()
{
    const Metrics m;
    Styles::addBackground(*this);
    form_ = named(place<ScrollContainer>({m.margin, m.header, m.inner, m.height - m.header - m.footer}, Qt::Vertical),
                  "form");
    form_->content->setGap(m.margin);
    // An empty first child, so that the stack's gap also separates the first real row from the
    // top.
    form_->content->add<Sprite>();
    footer_ = Styles::addFooter(*this);
}

ChoiceRow* ListingFormView::addChoice(const char* name, const QString& title)
{
    return named(form_->content->place<ChoiceRow>({{}, Metrics().field}, title, SELECT(), Constants::DARK_GREY), name);
}

// The suffix goes only on the region and currency titles. The deal type and guest limit are not
// part of this set; a form adds them through addChoice.
void ListingFormView::addCommonRows(const QString& titleSuffix)
{
    Stack& rows = *form_->content;
    property_type = addChoice("property_type", ADD_PROPERTY_TYPE());
    region = addChoice("region", REGION() + titleSuffix);
    citySelector = addChoice("citySelector", CITY());
    addr_street = named(rows.add<CustomTextInputField>(ADD_ADDRESS_STREET()), "addr_street");
    addr_house = named(rows.add<CustomTextInputField>(ADD_ADDRESS_HOUSE(), DIGITS), "addr_house");
    rooms = addChoice("rooms", ADD_ROOMS_LABEL());
    description = named(rows.add<CustomDescriptionInputField>(DESCRIPTION()), "description");
    currency = addChoice("currency", CURRENCY() + titleSuffix);
}

void ListingFormView::addPrice()
{
    price = named(form_->content->add<CustomTextInputField>(PRICE(), DIGITS), "price");
}

void ListingFormView::addPhones(const QStringList& numbers, const QString& prompt)
{
    // The profile is looked at once, when the form is built; phones stored later don't remove
    // these rows.
    if (Inject<UserModel>()->userInformation()["phones"].size() == 0)
        phones = form_->content->add<PhoneRows>(numbers, prompt);
}

void ListingFormView::addPhotos(qreal spacer)
{
    const Metrics m;
    // Both buttons have this size, one at the left end and one at the right. With a width of 600
    // and a margin of 20 each is 260 wide; in a row of 560 the second starts at 300.
    const QSizeF size(m.width / 2 - 2 * m.margin, m.field.height());
    auto* buttons = form_->content->place<Sprite>({{}, m.field});
    const auto addButton = [&](const char* name, qreal x, const QString& label) {
        return named(buttons->place<Button>({{x, 0}, size}, label, Styles::filledButton(Constants::BLUE)), name);
    };
    // The handlers read pictureContainer when tapped, not now, so the strip may be created after
    // the buttons.
    listeners.onTap(addButton("takeAPhotoButton", 0, USE_CAMERA()), [this] { pictureContainer->openCamera(); });
    listeners.onTap(addButton("browsePictures", m.inner - size.width(), USE_CAMERA_ROLL()),
                    [this] { pictureContainer->useCameraRoll(); });

    pictureContainer = named(form_->content->add<PictureStrip>(), "pictureContainer");
    // A new photo makes the form scroll to its end, where the strip is.
    pictureContainer->photoAdded.listen(listeners,
                                        [this] { form_->scrollTo(form_->maxScrollPosition(), REVEAL_PHOTO); });
    // Empty room that lets the strip scroll further up.
    form_->content->place<Sprite>({0, 0, m.inner, spacer});
}

Button* ListingFormView::addFooterButton(const char* name, const QString& label, int index, int count)
{
    // `index` counts from 0 and `count` must not be 0. In a footer 600 wide, index 1 of 3 covers
    // 200 to 400; the buttons of one footer must all pass the same count.
    const qreal share = footer_->width() / count;
    return named(footer_->place<Button>({index * share, 0, share, footer_->height()}, label, Styles::flatButton()),
                 name);
}
