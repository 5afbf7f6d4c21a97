/*
 * Fills the injector with the application's models, flows, controllers and mediators, and
 * registers some mediators a second time under an interface. The order of the calls is the order
 * in which the injector keeps the objects: `postConstruct` runs in it for those that are shared
 * objects, and destruction runs against it.
 */
#include "providers/GameObjectProvider.h"

#include "models/DetailsModel.h"
#include "models/FiltersModel.h"
#include "models/GameModel.h"
#include "models/RequstModel.h"
#include "models/ResultsModel.h"
#include "models/SearchModel.h"
#include "models/SettingsModel.h"
#include "models/SlideMenuModel.h"
#include "models/UserModel.h"

#include "flows/AccountSync.h"
#include "flows/Backoff.h"
#include "flows/ListingChanges.h"
#include "flows/ListingSaver.h"
#include "flows/Navigator.h"
#include "flows/OwnListings.h"
#include "flows/PhotoLoader.h"
#include "flows/Popups.h"
#include "flows/Portal.h"
#include "flows/SavedListings.h"
#include "flows/SavedSearches.h"
#include "flows/SignOut.h"

#include "controllers/AccelerometerController.h"
#include "controllers/ConnectionController.h"
#include "controllers/GameController.h"
#include "controllers/PopupsController.h"

#include "controllers/MapController.h"
#include "mediators/AboutMediator.h"
#include "mediators/AddPropertyMediator.h"
#include "mediators/DetailsMediator.h"
#include "mediators/DrumMediator.h"
#include "mediators/EditPropertyMediator.h"
#include "mediators/ErrorPopupMediator.h"
#include "mediators/FiltersMediator.h"
#include "mediators/ForgotPasswordMediator.h"
#include "mediators/GameMediator.h"
#include "mediators/HeaderMediator.h"
#include "mediators/HomeMediator.h"
#include "mediators/LoadingMediator.h"
#include "mediators/LogInMediator.h"
#include "mediators/MapDetailsMediator.h"
#include "mediators/MapResultsMediator.h"
#include "mediators/MapSearchMediator.h"
#include "mediators/OwnPropertiesMediator.h"
#include "mediators/ProfileMediator.h"
#include "mediators/RegisterMediator.h"
#include "mediators/ResultsMediator.h"
#include "mediators/SavedPropertiesMediator.h"
#include "mediators/SavedSearchesMediator.h"
#include "mediators/SearchMediator.h"
#include "mediators/SettingsMediator.h"
#include "mediators/SlidingMenuMediator.h"
#include "mediators/TutorialMediator.h"

namespace {

// The fold over the comma operator creates the classes from left to right, so the order in a list
// counts. Each needs a constructor that takes no arguments.
template <class... Classes>
void create(Injector& injector)
{
    (injector.create<Classes>(), ...);
}

} // namespace

void GameObjectProvider::registerAll(Injector& injector)
{
    // Created first and therefore destroyed last, so that the destructors of everything below can
    // still reach them.
    create<GameModel, SearchModel, FiltersModel, ResultsModel, DetailsModel, SettingsModel, UserModel, RequstModel,
           SlideMenuModel>(injector);
    // An `Inject` field may name a class created further down, because its need is only noted
    // until `start`. Using such a field inside a constructor is different: the lookup happens at
    // once and throws if the object is not registered yet.
    create<Portal, Backoff, Popups, Navigator, PhotoLoader, OwnListings, SignOut>(injector);
    create<GameController, MapController, PopupsController, ConnectionController, AccelerometerController>(injector);

    // The shell
    create<GameMediator, LoadingMediator, HeaderMediator, SlidingMenuMediator, DrumMediator, ErrorPopupMediator,
           HomeMediator, TutorialMediator, SettingsMediator, AboutMediator>(injector);
    // Has to follow the creation of the mediator, since `get` throws for a class that is not
    // registered. The interface gets an entry of its own because objects are kept as `void*`,
    // which may only be cast back to the type it came from. Ownership stays with the entry made by
    // `create`.
    injector.provide<HeaderActions>(injector.get<HeaderMediator>());
    injector.provide<DrumActions>(injector.get<DrumMediator>());

    // Search and map
    create<SearchMediator, FiltersMediator, MapSearchMediator, MapResultsMediator, MapDetailsMediator>(injector);
    // Users of the interface receive the same object as users of the mediator, not a second one.
    injector.provide<FiltersScreen>(injector.get<FiltersMediator>());

    // Results and details
    create<SavedListings, ListingSaver, ResultsMediator, ListResultsMediator, DetailsMediator, SavedPropertiesMediator,
           OwnPropertiesMediator>(injector);

    // Account
    create<AccountSync, SavedSearches>(injector);
    // A class listed twice would be built twice: lookups would find the later object, while both
    // stayed owned.
    create<LogInMediator, RegisterMediator, ForgotPasswordMediator, ProfileMediator, SavedSearchesMediator>(injector);

    // Own listings
    create<ListingChanges, AddPropertyMediator, EditPropertyMediator>(injector);
}
