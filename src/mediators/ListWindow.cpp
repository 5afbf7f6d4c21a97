#include "mediators/ListWindow.h"

#include "customComponents/ResultsList.h"
#include "flows/Popups.h"
#include "flows/SavedListings.h"
#include "models/ResultsModel.h"
#include "models/vo/Listing.h"

using End = ResultsList::End;

namespace {

constexpr int WINDOW_PAGES = 2;
/// A page of saved listings counts its progress in entries, of which it has ten.
constexpr int PERCENT_PER_ENTRY = 10;

} // namespace

void ListWindow::open(ListenerSet& owner, ResultsList& list)
{
    owner_ = &owner;
    list_ = &list;
    firstPage_ = results_->resultsObject;
    pages_ = {{firstPage_["results"].size(), firstPage_["next"].text()}};
    results_->allResults = firstPage_["results"].items();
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
        request.withFormat();
        list_->setProgress(PERCENT_PER_ENTRY);
    } else {
        request.withProgress([this](qint64 loaded, qint64 announced) {
            if (announced > 0)
                list_->setProgress(qRound(100.0 * static_cast<qreal>(loaded) / static_cast<qreal>(announced)));
        });
    }
    load(request, &ListWindow::appendPage);
}

void ListWindow::loadPrevious()
{
    const QString address = results_->previousURLs.value(currentlyLoadedPage() - WINDOW_PAGES);
    if (address.isEmpty())
        return;
    list_->showLoading(End::Top);
    load(portal_->get(address), &ListWindow::restorePage);
}

void ListWindow::load(PortalRequest request, OnPage onPage)
{
    const auto arrived = [this, onPage](Record page) {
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
    };
    if (Listing::isAccountPage(firstPage_))
        request.withToken();
    request.resending().send(*owner_, arrived, [this] {
        list_->withdrawLoading();
        popups_->failure();
    });
}

void ListWindow::appendPage(const Record& page)
{
    const Record listings = page["results"];
    results_->nextResultsObject = page;
    if (listings.size() == 0) {
        pages_.back().next = page["next"].text();
        list_->withdrawLoading();
        return;
    }
    results_->previousURLs.resize(currentlyLoadedPage());
    results_->previousURLs.append(page["previous"].text());
    pages_.push_back({listings.size(), page["next"].text()});
    std::ranges::copy(listings, std::back_inserter(results_->allResults));

    list_->insert(End::Bottom, listings.items());
    if (currentlyLoadedPage() >= WINDOW_PAGES)
        list_->drop(End::Top, pages_[currentlyLoadedPage() - WINDOW_PAGES].size);
    list_->removeLoading();
}

// The page comes back as the user left it, with its listings brought up to date. Taking the answer as it is would
// repeat or lose listings whenever the portal's pages have shifted since.
void ListWindow::restorePage(const Record& page)
{
    Record::Items& all = results_->allResults;
    const auto end = all.end() - list_->count();
    const auto begin = end - pages_[currentlyLoadedPage() - WINDOW_PAGES].size;
    for (const Record& fresh : page["results"]) {
        const auto isHeld = [&](const Record& held) { return held["id"].isSameAs(fresh["id"]); };
        std::replace_if(begin, end, isHeld, fresh);
    }
    list_->insert(End::Top, {begin, end});

    list_->drop(End::Bottom, pages_.back().size);
    all.erase(all.end() - pages_.back().size, all.end());
    pages_.pop_back();
    list_->removeLoading();
}
