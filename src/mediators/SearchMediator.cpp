/*
 * Connects the search screen to the shared keyword search, which is configured once in the
 * constructor and attached to the view in viewAdded. The search type is settled first, because
 * both the title and the attachment take it. Submitted text, tapped recent searches and the clear
 * button are then served by listeners.
 */
#include "mediators/SearchMediator.h"

#include "customComponents/SearchBar.h"
#include "events/FilterValuesChange.h"
#include "events/MapEvent.h"
#include "mediators/HeaderMediator.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"

namespace {
constexpr Duration CLEARED_LOOK_DURATION = 1s;
}

SearchMediator::SearchMediator()
    : keywords_(listeners, {.screen = Screen::SearchView,
                            .pickerAnswer = FilterValuesChange::SEARCH_VALUE_CHANGE,
                            .path = Constants::DATABASE_PROPERIES_URL,
                            .answer = &ResultsModel::resultsObject,
                            .resultsScreen = Screen::ResultsView})
{
}

void SearchMediator::viewAdded(SearchView& view)
{
    // The header's search button leads here from any list, also before a deal type has been chosen.
    if (search_->searchType.isEmpty())
        search_->searchType = (filters_->dealType ? *filters_->dealType : DealType::ALL.front()).title();

    analytics->logPage("SearchPage");
    gameModel->previousView = TextConstants::SEARCH();
    gameModel->previousHasMap = false;
    header_->onSearchViewAdded();
    navigator->setTitle(search_->searchType);

    // The text that a soft keyboard is still composing is committed with the focus, so this listener comes first.
    view.searchBar->submitted.listen(listeners, [&view] { view.searchBar->input()->dropFocus(); });
    keywords_.attach(view, search_->searchType);
    // The flag that comes with an answer is ignored: the recent list is reloaded either way.
    keywords_.answered.listen(listeners, [&view](bool) { view.reloadRecentList(); });
    view.searchesList->rowTapped.listen(
        listeners, [this, &view](int) { keywords_.searchFor(view.searchesList->selectedLabel()); });
    listeners.onTap(view.clearButton, [this, &view] { clearRecentSearches(view); });
    dispatcher->listen(MapEvent::SWITCH_TO_MAP, listeners, [this] { navigator->open(Screen::MapSearchView); });
}

void SearchMediator::clearRecentSearches(SearchView& view)
{
    search_->clearRecentSearches();
    search_->clear();
    view.searchesList->setVisible(false);
    view.changeClearButtonSkin(true);
    // Drops the timer of an earlier tap, so that the cleared look lasts a full second from the
    // last one: taps at 0 and 0.6 seconds restore the button at 1.6 seconds, not at 1.
    clearedLook_.clear();
    frames_->delayedCall(clearedLook_, CLEARED_LOOK_DURATION, [&view] { view.changeClearButtonSkin(); });
}
