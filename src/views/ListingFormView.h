#pragma once

#include "platform/display/View.h"

class Button;
class ChoiceRow;
class CustomTextInputField;
class PhoneRows;
class PictureStrip;
class ScrollContainer;

/// What the add and the edit form share: a scrolling column of rows above a footer. Each form adds the rows it has,
/// in its own order; the others stay null.
class ListingFormView : public View {
public:
    ChoiceRow* deal_type = nullptr;
    ChoiceRow* property_type = nullptr;
    ChoiceRow* region = nullptr;
    ChoiceRow* citySelector = nullptr;
    ChoiceRow* rooms = nullptr;
    ChoiceRow* guests_limit = nullptr;
    ChoiceRow* currency = nullptr;
    CustomTextInputField* addr_street = nullptr;
    CustomTextInputField* addr_house = nullptr;
    CustomTextInputField* description = nullptr;
    CustomTextInputField* price = nullptr;
    /// Null when the profile has phones, which the listing then takes.
    PhoneRows* phones = nullptr;
    PictureStrip* pictureContainer = nullptr;

protected:
    void beginForm();
    ChoiceRow* addChoice(const char* name, const QString& title);
    /// Property type, region, city, street, house, rooms, description and currency.
    void addCommonRows(const QString& titleSuffix);
    void addPrice();
    void addPhones(const QStringList& numbers, const QString& prompt);
    /// The two photo buttons, the picture strip, and that much room after it.
    void addPhotos(qreal spacer);
    /// The footer is shared equally among `count` buttons.
    Button* addFooterButton(const char* name, const QString& label, int index, int count);

private:
    ScrollContainer* form_ = nullptr;
    Sprite* footer_ = nullptr;
};
