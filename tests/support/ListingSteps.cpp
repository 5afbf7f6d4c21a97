/*
 * Walks the application's listing forms as a user would, through the menu, buttons and fields
 * found by name. The steps build on each other: the add form must be open before it is filled, and
 * a form with the photo button must be showing before a photo is added.
 */
#include "support/ListingSteps.h"

#include "TextConstants.h"
#include "customComponents/CustomTextInputField.h"
#include "customComponents/PhotoTile.h"
#include "customComponents/ResultItem.h"
#include "support/Driver.h"
#include "views/EditPropertyView.h"

using namespace TextConstants;

void ListingSteps::openAddForm(Driver& app)
{
    app.openFromMenu(PROFILE());
    app.tap("addPropertiesArrowButton");
}

void ListingSteps::openEditForm(Driver& app)
{
    app.openFromMenu(PROFILE());
    app.tap("addOwnArrowButton");
    app.waitFor<ResultItem>();
    // The listing is hit by its place and not by a name, so the list must be there first. On a
    // stage of 400 by 800 the tap lands at (100, 280).
    app.tapAt({app.stage().width() / 4.0, 0.35 * app.stage().height()});
    app.waitFor<EditPropertyView>();
    app.settle();
}

void ListingSteps::fillAddForm(Driver& app, const QString& city)
{
    app.pick("deal_typeButton", SALE());
    app.pick("property_type", HOUSE());
    app.pick("region", "Киевская область");
    app.pick("citySelector", city);
    app.fill("addr_street", "Абрикосовая\n7б");
    app.pick("rooms", "4");
    app.fill("description", "Дом с садом & \"баней\" 100%\nВторая строка");
    app.pick("currency", "Евро");
    app.fill("price", "99 000");
}

void ListingSteps::addPhoto(Driver& app, const QString& button, const QString& caption)
{
    // Only a higher count afterwards shows that a photo came; otherwise no caption is typed.
    const auto before = app.all<PhotoTile>().size();
    app.tap(button);
    app.waitForNoPopup();
    app.settle();
    if (const auto tiles = app.all<PhotoTile>(); tiles.size() > before) {
        app.tap(*tiles.front()->captionTextField);
        app.type(caption);
    }
}
