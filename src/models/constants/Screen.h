#pragma once

/// Names a screen without needing its view class, so that any layer of the code can ask for it.
enum class Screen {
    HomeView,
    TutorialView,
    SettingsView,
    AboutView,
    SearchView,
    FiltersView,
    MapSearchView,
    MapResultsView,
    ResultsView,
    ListResultsView,
    LogInView,
    RegisterView,
    ForgotPasswordView,
    ProfileView,
    SavedSearchesView,
    SavedPropertiesView,
    OwnPropertiesView,
    AddPropertyView,
    EditPropertyView,
};
