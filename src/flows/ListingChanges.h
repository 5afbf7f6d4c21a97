#pragma once

#include "Constants.h"
#include "flows/ListingSender.h"

class FrameLoop;
class LayerManager;
class Navigator;
class OwnListings;
class Popups;
struct GameModel;
struct ResultsModel;

/// The confirmed update and delete of the listing being edited. They go on when the question, or the form, is gone,
/// but take nobody away from a screen that they have gone to since.
class ListingChanges : public SharedObject {
public:
    void applyChangesToProperty(const Record& body);
    void deleteCurrentProperty();

private:
    void watchScreen();
    void updated(bool isUnplaced, bool hadPhotos);
    void deleted(qint64 id);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<FrameLoop> frames_;
    Inject<OwnListings> ownListings_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    Inject<GameModel> game_;
    Inject<LayerManager> views_{Constants::VIEW_MANAGER};
    ListingSender sender_;
    /// One change at a time, so that a second YES sends nothing twice.
    ListenerSet running_{&lifetime};
    /// Active while the user stays on the screen, and owns what leads on from it.
    ListenerSet screen_{&lifetime};
};
