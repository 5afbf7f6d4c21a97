#pragma once

#include "flows/Portal.h"

class Navigator;
class Popups;
struct ResultsModel;

/// Fetches the signed-in user's own listings.
class OwnListings {
public:
    /// The most pages that the walk of the ids follows: a hundred thousand listings in the portal's pages of ten.
    static constexpr qsizetype MAX_ID_PAGES = 10'000;

    /// Walks all pages and stores the ids; a failure leaves the stored ones as they are. `done` runs either way.
    void refreshIds(
        ListenerSet& owner, const Action& done = [] {});
    /// Walks all pages with the token of a sign-in still under way, and hands on the ids without storing them. A walk
    /// that stops at a bound hands on those gathered so far.
    void fetchIds(ListenerSet& owner, const QString& token, const std::function<void(const Record& ids)>& onIds,
                  const Action& onFailure);
    /// Fetches the first page behind a progress popup and opens the list on it, or says why not.
    void openList(
        ListenerSet& owner, const std::function<void(const Record& page)>& onPage = [](const Record&) {});
    /// The same without a screen change: `onPage` runs once the page is the results model's first page.
    void loadFirstPage(ListenerSet& owner, const std::function<void(const Record& page)>& onPage);

private:
    using Authorize = std::function<PortalRequest(PortalRequest)>;

    PortalRequest firstPage() const;
    void walkIds(ListenerSet& owner, const Authorize& authorize, const std::function<void(const Record& ids)>& onIds,
                 const Action& onFailure);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
};
