#include "mediators/ListWindow.h"

#include "Constants.h"
#include "customComponents/ResultsList.h"
#include "flows/Popups.h"
#include "flows/SavedListings.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/vo/Listing.h"

using End = ResultsList::End;

namespace {

constexpr int WINDOW_PAGES = 2;
/// A page of saved listings counts its progress in entries, of which it has ten.
constexpr int PERCENT_PER_ENTRY = 10;
/// The most listings that the list takes from one page: the longest page in use, the map's list of ten thousand. What
/// the list takes costs the main thread in proportion, and no one scrolls past so many.
constexpr std::size_t MAX_LISTINGS_PER_PAGE = 10'000;

Record::Items listedOf(const Record& page)
{
    const Record::Items& all = page["results"].items();
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), MAX_LISTINGS_PER_PAGE))};
}

} // namespace

void ListWindow::open(ListenerSet& owner, ResultsList& list)
{
    owner_ = &owner;
    list_ = &list;
    firstPage_ = results_->resultsObject;
    results_->allResults = listedOf(firstPage_);
    pages_ = {{static_cast<int>(results_->allResults.size()), firstPage_["next"].text(), savedCount()}};
    results_->previousURLs.clear();

    list.insert(End::Bottom, results_->allResults);
    list.events().listen(list.ends.bottom, owner, [this] { loadNext(); });
    list.events().listen(list.ends.top, owner, [this] { loadPrevious(); });
}

void ListWindow::loadNext()
{
    if (!hasNextPage())
        return;
    list_->showLoading(End::Bottom);
    PortalRequest request = portal_->get(pages_.back().next);
    if (firstPage_[Listing::SAVED_PAGE].isTruthy()) {
        list_->setProgress(PERCENT_PER_ENTRY);
        if (pages_.back().savedCount != savedCount()) {
            catchUp(Constants::SAVED_PROPERTIES_URL, currentlyLoadedPage() + 1);
            return;
        }
    } else {
        request.withProgress([this](qint64 loaded, qint64 announced) {
            if (announced > 0)
                list_->setProgress(qRound(100.0 * static_cast<qreal>(loaded) / static_cast<qreal>(announced)));
        });
    }
    fetch(request, [this](const Record& page) { resolve(page, &ListWindow::appendPage); });
}

void ListWindow::loadPrevious()
{
    const QString address = results_->previousURLs.value(currentlyLoadedPage() - WINDOW_PAGES);
    if (address.isEmpty())
        return;
    list_->showLoading(End::Top);
    fetch(portal_->get(address), [this](const Record& page) { resolve(page, &ListWindow::restorePage); });
}

// Removing a saved listing moves all later ones up, so the link kept would skip some or lead to a page that is gone.
// The pages are read from the start instead, up to the first that has something new.
void ListWindow::catchUp(const QString& link, int pagesLeft)
{
    fetch(portal_->get(link), [this, pagesLeft](const Record& page) {
        Record entries = page["results"];
        std::erase_if(entries.editItems(), [this](const Record& entry) {
            const auto isPointedAt = [&](const Record& held) { return held["id"].isSameAs(entry["property"]); };
            return std::ranges::any_of(results_->allResults, isPointedAt);
        });
        if (entries.size() == 0 && page["next"].isTruthy() && pagesLeft > 0)
            catchUp(page["next"].text(), pagesLeft - 1);
        else
            resolve(page, &ListWindow::extendLastPage);
    });
}

void ListWindow::fetch(PortalRequest request, std::function<void(const Record&)> onAnswer)
{
    // Links need not carry the format variable, without which a portal may answer in another format.
    request.withFormat();
    if (Listing::isAccountPage(firstPage_))
        request.withToken();
    request.resending().send(*owner_, std::move(onAnswer), [this] {
        list_->withdrawLoading();
        popups_->failure();
    });
}

void ListWindow::resolve(Record page, OnPage onPage)
{
    if (!page["results"].at(0).has("property_detail")) {
        (this->*onPage)(page);
        return;
    }
    const auto walked = [this, onPage, page](const Record::Items& listings) mutable {
        page.set("results", Record::list(listings));
        (this->*onPage)(page);
    };
    saved_->walk(*owner_, page["results"], walked,
                 [this](int index) { list_->setProgress((index + 1) * PERCENT_PER_ENTRY); });
}

void ListWindow::appendPage(const Record& page)
{
    // An empty page only passes its link on.
    if (page["results"].size() > 0) {
        results_->previousURLs.resize(currentlyLoadedPage());
        results_->previousURLs.append(page["previous"].text());
        pages_.emplace_back();
        if (currentlyLoadedPage() >= WINDOW_PAGES)
            list_->drop(End::Top, pages_[currentlyLoadedPage() - WINDOW_PAGES].size);
    }
    extendLastPage(page);
}

void ListWindow::extendLastPage(const Record& page)
{
    const Record::Items listings = listedOf(page);
    results_->nextResultsObject = page;
    pages_.back() = {pages_.back().size + static_cast<int>(listings.size()), page["next"].text(), savedCount()};
    std::ranges::copy(listings, std::back_inserter(results_->allResults));
    list_->insert(End::Bottom, listings);
    listings.empty() ? list_->withdrawLoading() : list_->removeLoading();
}

// The page comes back as the user left it, with its listings brought up to date. Taking the answer as it is would
// repeat or lose listings whenever the portal's pages have shifted since.
void ListWindow::restorePage(const Record& page)
{
    Record::Items& all = results_->allResults;
    const auto end = all.end() - list_->count();
    const auto begin = end - pages_[currentlyLoadedPage() - WINDOW_PAGES].size;
    for (const Record& fresh : listedOf(page)) {
        const auto isHeld = [&](const Record& held) { return held["id"].isSameAs(fresh["id"]); };
        std::replace_if(begin, end, isHeld, fresh);
    }
    list_->insert(End::Top, {begin, end});

    list_->drop(End::Bottom, pages_.back().size);
    all.erase(all.end() - pages_.back().size, all.end());
    pages_.pop_back();
    list_->removeLoading();
}

int ListWindow::savedCount() const
{
    return user_->savedProperties()["saved_properties_ids"].size();
}
