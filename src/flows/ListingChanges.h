#pragma once

#include "flows/ListingSender.h"

class FrameLoop;
class Navigator;
class OwnListings;
class Popups;
struct ResultsModel;

/// The confirmed update and delete of the listing being edited. They go on when the question, or the form, is gone.
class ListingChanges : public SharedObject {
public:
    void applyChangesToProperty(const Record& body);
    void deleteCurrentProperty();

private:
    void updated(const Record& listing, bool hadPhotos);
    void deleted(qint64 id);

    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Navigator> navigator_;
    Inject<FrameLoop> frames_;
    Inject<OwnListings> ownListings_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    ListingSender sender_;
    /// One change at a time, so that a second YES sends nothing twice.
    ListenerSet running_{&lifetime};
};
