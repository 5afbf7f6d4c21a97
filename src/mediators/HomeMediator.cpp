/*
 * Gives each deal type's tile a tap handler that first stores the deal's title as the search type
 * and then opens the search under it.
 */
#include "mediators/HomeMediator.h"

#include "models/SearchModel.h"
#include "models/constants/DealType.h"

void HomeMediator::viewAdded(HomeView& view)
{
    announce("HomePage", TextConstants::HOME());
    for (const DealType& deal : DealType::ALL)
        listeners.onTap(view.tiles[deal.number], [this, &deal] { startSearch(deal.title()); });
}

void HomeMediator::startSearch(const QString& title)
{
    search_->searchType = title;
    navigator->open(Screen::SearchView, title);
}
