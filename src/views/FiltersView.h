#pragma once

#include "models/FiltersModel.h"
#include "platform/display/View.h"

class Button;
class ChoiceRow;
class ScrollContainer;
class TabBar;
class TextInput;

/// The filter values, one to a row. Opened from the menu it starts afresh and also asks for a keyword and a deal type;
/// opened from a result screen it refines that search.
class FiltersView : public View {
public:
    void initContent(const FiltersModel::InitScreen& initializeScreen);
    /// Shows the model's values.
    void showValues();
    void resetButtonsAndLabels();
    /// Shows every text in the current language.
    void refreshLabels();

    /// Both are null when a search is refined.
    TextInput* searchbarInput = nullptr;
    TabBar* filtersTabBar = nullptr;

    ScrollContainer* container = nullptr;
    ChoiceRow* propertyTypeSelector = nullptr;
    ChoiceRow* numberOfRoomsSelector = nullptr;
    ChoiceRow* priceRangeSelector = nullptr;
    ChoiceRow* currencySelector = nullptr;
    ChoiceRow* regionSelector = nullptr;
    ChoiceRow* citySelector = nullptr;
    ChoiceRow* timeRangeSelector = nullptr;
    ChoiceRow* radiusSelector = nullptr;
    ChoiceRow* sortingSelector = nullptr;
    Button* resetButton = nullptr;
    Button* applyButton = nullptr;

private:
    void postConstruct() override;
    void addKeywordAndDealType();
    void addRows(qreal top);
    void addFooter();

    Inject<FiltersModel> filters_;
};
