/*
 * Maps each screen value to a newly made view, the one place where the two are paired. Views are
 * not cached, so asking twice for a screen gives two separate objects, each owned by the caller.
 */
#include "views/Screens.h"

#include "views/AboutView.h"
#include "views/AddPropertyView.h"
#include "views/EditPropertyView.h"
#include "views/FiltersView.h"
#include "views/ForgotPasswordView.h"
#include "views/HomeView.h"
#include "views/ListScreens.h"
#include "views/LogInView.h"
#include "views/MapResultsView.h"
#include "views/MapSearchView.h"
#include "views/ProfileView.h"
#include "views/RegisterView.h"
#include "views/SavedSearchesView.h"
#include "views/SearchView.h"
#include "views/SettingsView.h"
#include "views/TutorialView.h"

// Only the constructors run here. A base constructor cannot reach an overridden postConstruct, so
// the controls that views such as LogInView or ProfileView expose are still null in the object
// returned, and must not be used until postConstruct has run.
std::unique_ptr<View> createView(Screen screen)
{
    // There is no default case, which lets a compiler that checks enum switches warn when a new
    // screen has no view.
    switch (screen) {
    case Screen::HomeView:
        return std::make_unique<HomeView>();
    case Screen::TutorialView:
        return std::make_unique<TutorialView>();
    case Screen::ResultsView:
        return std::make_unique<ResultsView>();
    case Screen::ListResultsView:
        return std::make_unique<ListResultsView>();
    case Screen::SavedPropertiesView:
        return std::make_unique<SavedPropertiesView>();
    case Screen::OwnPropertiesView:
        return std::make_unique<OwnPropertiesView>();
    case Screen::SettingsView:
        return std::make_unique<SettingsView>();
    case Screen::LogInView:
        return std::make_unique<LogInView>();
    case Screen::RegisterView:
        return std::make_unique<RegisterView>();
    case Screen::ForgotPasswordView:
        return std::make_unique<ForgotPasswordView>();
    case Screen::ProfileView:
        return std::make_unique<ProfileView>();
    case Screen::SavedSearchesView:
        return std::make_unique<SavedSearchesView>();
    case Screen::AboutView:
        return std::make_unique<AboutView>();
    case Screen::SearchView:
        return std::make_unique<SearchView>();
    case Screen::FiltersView:
        return std::make_unique<FiltersView>();
    case Screen::AddPropertyView:
        return std::make_unique<AddPropertyView>();
    case Screen::EditPropertyView:
        return std::make_unique<EditPropertyView>();
    case Screen::MapSearchView:
        return std::make_unique<MapSearchView>();
    case Screen::MapResultsView:
        return std::make_unique<MapResultsView>();
    }
    // Reached by a value that matches no case, so the caller gets an exception and never a null
    // view.
    throw WiringError("The screen has no view");
}
