/*
 * Runs a keyword search from typed text to results screen. Submitting the search bar, or a city
 * answer that places accepts, leads to searchFor, which builds the query from the setup, the
 * chosen place and the deal type. The answer is stored in the results model before anyone is told
 * of it. Call attach first, as it sets the deal type and clears the old place.
 */
#include "mediators/KeywordSearch.h"

#include "customComponents/SearchBar.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "platform/controls/TextInput.h"
#include "views/KeywordSearchView.h"

KeywordSearch::KeywordSearch(ListenerSet& visit, Setup setup)
    : places(visit, setup.screen, TextConstants::SEARCHING_FAILED), visit_(visit), setup_(std::move(setup))
{
}

void KeywordSearch::attach(KeywordSearchView& view, const QString& title)
{
    deal_ = DealType::byText(&DealType::title, title);
    filters_->selectedRegionID.clear();
    filters_->selectedCityID.clear();
    places.attach(*view.regionSelector, *view.citySelector);

    const auto searchTyped = [this, input = view.searchBar->input()] { searchFor(input->text()); };
    view.searchBar->submitted.listen(visit_, searchTyped);
    dispatcher_->listen(setup_.pickerAnswer, visit_, [this, searchTyped](const QString& drumType) {
        if (drumType == DrumType::REGION)
            places.regionAnswered();
        else if (places.cityAnswered())
            searchTyped();
    });
}

void KeywordSearch::searchFor(const QString& text)
{
    PropertySearch::Query query{.path = setup_.path, .variables = setup_.variables, .text = text};
    // A city counts only together with a region; without a region the query covers all places.
    if (!filters_->selectedRegionID.isEmpty())
        query.setPlace(*filters_);
    query.variables.set("search", text);
    addDealType(query.variables);

    search_->addRecentSearch(text);
    // Drops the listeners of an earlier search, so a late answer to it cannot replace the newer
    // one.
    request_.clear();
    propertySearch_.send(request_, query, TextConstants::SEARCHING, TextConstants::SEARCHING_FAILED,
                         [this](const Record& page) { showAnswer(page); });
}

void KeywordSearch::addDealType(UrlVariables& variables)
{
    // A title that matched no deal type leaves both the query and the filters' deal type
    // untouched.
    if (!deal_)
        return;
    filters_->dealType = deal_;
    variables.set("deal_type", deal_->apiValue);
}

void KeywordSearch::showAnswer(const Record& page)
{
    // The answer is stored even when its count is 0, which ends in a popup instead of the results
    // screen.
    const bool found = page["count"].integer() > 0;
    (*results_).*setup_.answer = page;
    answered.fire(found);
    if (!found) {
        popups_->info(PopUpEvent::NO_RESULTS_FOUND());
        return;
    }
    navigator_->open(setup_.resultsScreen);
    if (deal_)
        navigator_->setTitle(deal_->resultsTitle());
}
