#include "mediators/SavedSearchesMediator.h"

#include "Constants.h"
#include "flows/SavedSearches.h"
#include "models/SavedSearchQuery.h"
#include "models/UserModel.h"

using namespace TextConstants;

namespace {
/// Each search is a panel of its own, and asks for its region: ten thousand took 600 MB and a minute and a half.
constexpr std::size_t MAX_SHOWN = 100;
} // namespace

void SavedSearchesMediator::viewAdded(SavedSearchesView&)
{
    announce("SavedSearchesPage", SAVED_SEARCHES());
    const Record::Items& searches = user_->savedSearches().items();
    searches_.assign(searches.begin(), searches.begin() + std::min(searches.size(), MAX_SHOWN));
    if (searches_.empty()) {
        popups->info(PopUpEvent::NO_SAVED_SEARCHES());
        openProfile();
        return;
    }
    popups->loading(walk_, LOADING());
    getSearchInfo(0);
}

void SavedSearchesMediator::getSearchInfo(std::size_t index)
{
    if (index == searches_.size()) {
        walk_.clear();
        return;
    }
    const auto proceed = [this, index](const Record& region) {
        addPanel(searches_[index], region);
        getSearchInfo(index + 1);
    };
    const auto giveUp = [this] {
        popups->hide();
        popups->info(AN_ERROR_OCCURED(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
        // Or Back would lead here again, and from here to the profile, for as long as the request fails.
        gameModel->forgetCurrent(Screen::SavedSearchesView);
        openProfile();
    };
    portal->get(Constants::DATABASE_REGIONS_URL + QString::number(searches_[index]["region"].integer()))
        .withFormat()
        .expecting([](const Record& region) { return region["name"].isText(); })
        .send(walk_, proceed, giveUp);
}

void SavedSearchesMediator::addPanel(const Record& search, const Record& region)
{
    const auto query = SavedSearchQuery::of(search);
    if (!query)
        return;
    const auto buttons = currentView()->createToggle(*query, search["created"].text(), region["name"].text());
    listeners.onTap(buttons.searchButton,
                    [this, query, region] { savedSearches_->getSearchResults(listeners, *query, region); });
    listeners.onTap(buttons.deleteButton, [this, url = search["url"].text()] {
        popups->show({ARE_YOU_SURE_TO_DELETE_SEARCH(), C_PopupMessageType::CONFIRMATION_DELETE_SAVED_SEARCH, url},
                     PopUpEvent::CONFIRM_DELETING_SEARCH);
    });
}
