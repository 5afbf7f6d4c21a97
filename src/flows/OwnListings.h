#pragma once

#include "flows/Portal.h"

class Navigator;
class Popups;
struct ResultsModel;

/// Fetches the signed-in user's own listings.
class OwnListings {
public:
    /// Walks all pages and stores the ids; a failure leaves the stored ones as they are. `done` runs either way.
    void refreshIds(
        ListenerSet& owner, const Action& done = [] {});
    /// Fetches the first page behind a progress popup and opens the list on it, or says why not.
    void openList(
        ListenerSet& owner, const std::function<void(const Record& page)>& onPage = [](const Record&) {});
    /// The same without a screen change: `onPage` runs once the page is the results model's first page.
    void loadFirstPage(ListenerSet& owner, const std::function<void(const Record& page)>& onPage);

private:
    PortalRequest firstPage() const;

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
};
