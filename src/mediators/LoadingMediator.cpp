#include "mediators/LoadingMediator.h"

#include "flows/OwnListings.h"
#include "flows/PageWalk.h"
#include "models/FiltersModel.h"
#include "models/UserModel.h"

namespace {
constexpr Duration RETRY_PAUSE = 1s;
}

void LoadingMediator::viewAdded(LoadingView& view)
{
    loadProvinces(view);
}

void LoadingMediator::loadProvinces(LoadingView& view)
{
    // A link to a later page carries the query already.
    const auto follow = [this](const QString& link) { return portal->get(link).resendingForever(RETRY_PAUSE); };
    const auto first =
        follow(Constants::DATABASE_REGIONS_URL)
            .withQuery({{"page_size", "100"}, {"ordering", "name"}, {"parent", "1"}, {"kind", "province"}})
            .withFormat();
    const auto proceed = [this, &view](const Record& provinces) {
        filters_->mainRegions = provinces.items();
        popups->hide();
        // Its answer comes after the first screen, which empties the popup layer as it comes, and so would take away
        // the question of a sign-in that a refused token asks. A stored sign-in may still wait for its token from the
        // keyring; the first screen does not.
        user_->whenSignedIn(lifetime, [this] { ownListings_->refreshIds(lifetime); });
        view.loadAssets();
    };
    const auto startOver = [this, &view](const Record::Items&) {
        clock_->after(listeners, RETRY_PAUSE, [this, &view] { loadProvinces(view); });
    };
    PageWalk{first, follow, proceed, startOver}.start(listeners);
}
