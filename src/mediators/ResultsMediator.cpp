/*
 * Drives both list screens of a search with one template: it fills the count line and the list
 * from the stored results page and wires the footer. From there the user reaches the details, the
 * filters, the other list or the map. The map is opened only after its points have been fetched
 * with the variables of the same search.
 */
#include "mediators/ResultsMediator.h"

#include "customComponents/CountLine.h"
#include "customComponents/ResultsFooter.h"
#include "events/MapEvent.h"
#include "models/FiltersModel.h"
#include "models/RequstModel.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "models/vo/Listing.h"

using namespace TextConstants;

template <class ViewClass>
void SearchListMediator<ViewClass>::viewAdded(ViewClass& view)
{
    const DealType* deal = search_->dealType();
    // The base class depends on `ViewClass`, so its members are found only through `this->`.
    this->analytics->logPage(pageName_);
    this->gameModel->previousView = RESULTS();
    this->gameModel->previousHasMap = false;
    // Without a chosen deal type the title is left empty.
    this->navigator->setTitle(deal ? deal->resultsTitle() : QString());

    ListenerSet& visit = this->listeners;
    view.countLine->setCount(results_->resultsObject["count"].integer(), describeSearch());
    window_.open(visit, *view.list);
    view.list->events().listen(ListingItem::TRIGGERED, visit, [](ListingItem* item) { item->showDetails(); });

    const ResultsFooter& footer = *view.footer;
    visit.onTap(footer.filtersButton, [this] { openFilters(); });
    visit.onTap(footer.mapButton, [this] { openMap(); });
    this->dispatcher->listen(MapEvent::SWITCH_TO_MAP, visit, [this] { openMap(); });
    // A footer without a list button must have `normalViewButton`, as that one is used unchecked.
    if (footer.listViewButton)
        visit.onTap(footer.listViewButton, [this] { this->navigator->open(Screen::ListResultsView); });
    else
        visit.onTap(footer.normalViewButton, [this] { this->navigator->open(Screen::ResultsView); });
}

template <class ViewClass>
QStringList SearchListMediator<ViewClass>::describeSearch() const
{
    // The Back key can bring the user here with a first page that no search has found.
    return Listing::isAccountPage(results_->resultsObject) ? QStringList() : results_->describeSearch();
}

template <class ViewClass>
void SearchListMediator<ViewClass>::openFilters()
{
    filters_->refineFrom(viewName_);
    this->navigator->open(Screen::FiltersView, FILTERS());
}

template <class ViewClass>
void SearchListMediator<ViewClass>::openMap()
{
    // The request belongs to the visit, so leaving the screen drops it, and a late answer cannot
    // pull the user to the map.
    this->popups->loading(this->listeners, LOADING());
    const auto open = [this](const Record& points) {
        results_->mapResults = points;
        this->popups->hide();
        this->navigator->open(Screen::MapResultsView);
    };
    this->portal->get(Constants::MAP_RESULTS_URL).withQuery(request_->urlVariables).send(this->listeners, open, [this] {
        this->popups->info(SEARCHING_FAILED());
    });
}

// The member definitions stand in this source file and the header declares these instances
// `extern`. Another view class needs a line in both places, or its mediator will not link.
template class SearchListMediator<ResultsView>;
template class SearchListMediator<ListResultsView>;
