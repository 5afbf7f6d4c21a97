#pragma once

#include "controllers/ShellParts.h"
#include "mediators/MenuSlide.h"
#include "mediators/ScreenMediator.h"
#include "views/HeaderView.h"

class ListingSaver;
class SavedSearches;
class SearchModel;
class SlidingMenuMediator;
struct DetailsModel;

/// Carries out the header's buttons.
class HeaderMediator : public ScreenMediator<HeaderView>, public HeaderActions {
public:
    void backButtonTouchHandler() override;
    void resultsButtonTouchHandler() override;
    void deleteProperty() override;
    /// Makes the location button lead to the map again.
    void onSearchViewAdded() { setLocationAsBack(false); }

    /// The title given last, whether the header knew it or not.
    QString headerTitleSearch() const { return currentView()->title(); }

private:
    void viewAdded(HeaderView& view) override;
    void listenToScreens(HeaderView& view);

    void profileButtonTouchHandler();
    void openSettings();
    void openHome();
    void openSearch();
    void openDetailsMap();
    void switchMapSearch();
    void setLocationAsBack(bool back);
    /// Sends a title of the header's own; without one, the one it sent last.
    void sendTitle(const QString& title = {});
    void open(Screen screen, const QString& title);

    Inject<SavedSearches> savedSearches_;
    Inject<SearchModel> search_;
    Inject<DetailsModel> details_;
    Inject<ListingSaver> saver_;
    Inject<SlidingMenuMediator> menu_;
    MenuSlide slide_;
    QString lastOwnTitle_;
    bool locationIsBack_ = false;
};
