/*
 * Stacks a submitting search bar, a region row and a city row on a background. Each is placed at
 * the bottom of the one before, so they must be created in this order; derived views call
 * addSearchRows to get them.
 */
#include "views/KeywordSearchView.h"

#include "TextConstants.h"
#include "customComponents/ChoiceRow.h"
#include "customComponents/SearchBar.h"
#include "customComponents/Styles.h"

using namespace TextConstants;

void KeywordSearchView::addSearchRows(QColor textColor)
{
    Styles::addBackground(*this);
    searchBar = add<SearchBar>(SearchBar::Kind::Submitting, textColor);
    regionSelector =
        named(ChoiceRow::addTo(*this, REGION(), SELECT(), textColor, searchBar->bottom()), "regionSelector");
    citySelector =
        named(ChoiceRow::addTo(*this, CITY(), SELECT(), textColor, regionSelector->bottom()), "citySelector");
}
