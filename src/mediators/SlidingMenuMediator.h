#pragma once

#include "mediators/ScreenMediator.h"
#include "views/SlidingMenuView.h"

class FiltersModel;
class SearchModel;
class SignOut;
struct SlideMenuModel;

/// Opens the side menu's entries and keeps its highlight and its sign button up to date.
class SlidingMenuMediator : public ScreenMediator<SlidingMenuView> {
public:
    /// A screen with its title.
    using Target = std::pair<Screen, QString>;

    /// Highlights an entry without opening it.
    void selectItem(int index);
    /// The profile, or the log-in screen for a visitor.
    Target profileTarget() const;

private:
    void viewAdded(SlidingMenuView& view) override;
    void openEntry(int index);
    Target prepareEntry(int index);
    void signInOrOut();
    void changeSignOutButtonLabel();

    Inject<SlideMenuModel> menu_;
    Inject<UserModel> user_;
    Inject<SearchModel> search_;
    Inject<FiltersModel> filters_;
    Inject<SignOut> signOut_;
};
