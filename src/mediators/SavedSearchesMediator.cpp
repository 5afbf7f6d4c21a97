#include "mediators/SavedSearchesMediator.h"

#include "Constants.h"
#include "flows/SavedSearches.h"
#include "models/SavedSearchQuery.h"
#include "models/UserModel.h"
#include "platform/wiring/Clock.h"

using namespace TextConstants;

namespace {
/// About a millisecond's work.
constexpr std::size_t PANELS_AT_ONCE = 200;
} // namespace

void SavedSearchesMediator::viewAdded(SavedSearchesView& view)
{
    announce("SavedSearchesPage", SAVED_SEARCHES());
    searches_ = user_->savedSearches().items();
    shown_.clear();
    regions_.clear();
    view.searchTapped.listen(listeners, [this](int index) {
        const Shown& shown = shown_.at(index);
        savedSearches_->getSearchResults(listeners, shown.query, shown.region);
    });
    view.deleteTapped.listen(listeners, [this](int index) {
        popups->show({ARE_YOU_SURE_TO_DELETE_SEARCH(), C_PopupMessageType::CONFIRMATION_DELETE_SAVED_SEARCH,
                      shown_.at(index).search["url"].text()},
                     PopUpEvent::CONFIRM_DELETING_SEARCH);
    });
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
    // A region is asked for once, however many searches are in it; those of regions already known are added a
    // frame's share at a time, so that a long list does not hold the screen still.
    for (std::size_t added = 0; index < searches_.size(); ++index, ++added) {
        const auto known = regions_.find(searches_[index]["region"].integer());
        if (known == regions_.end())
            break;
        if (added == PANELS_AT_ONCE) {
            clock_->after(walk_, 0ms, [this, index] { getSearchInfo(index); });
            return;
        }
        addPanel(searches_[index], known->second);
    }
    if (index == searches_.size()) {
        walk_.clear();
        return;
    }
    const qint64 id = searches_[index]["region"].integer();
    const auto proceed = [this, index, id](const Record& region) {
        regions_.emplace(id, region);
        getSearchInfo(index);
    };
    const auto giveUp = [this] {
        popups->hide();
        popups->info(AN_ERROR_OCCURED(), PopUpEvent::CONFIRM_CHANGING_PROPERTY);
        // Or Back would lead here again, and from here to the profile, for as long as the request fails.
        gameModel->forgetCurrent(Screen::SavedSearchesView);
        openProfile();
    };
    portal->get(Constants::DATABASE_REGIONS_URL + QString::number(id))
        .withFormat()
        .expecting([](const Record& region) { return region["name"].isText(); })
        .send(walk_, proceed, giveUp);
}

void SavedSearchesMediator::addPanel(const Record& search, const Record& region)
{
    const auto query = SavedSearchQuery::of(search);
    if (!query)
        return;
    shown_.push_back({search, *query, region});
    currentView()->addSearch(*query, search["created"].text(), region["name"].text());
}
