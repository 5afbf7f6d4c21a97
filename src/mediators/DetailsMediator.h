#pragma once

#include "Constants.h"
#include "mediators/ScreenMediator.h"
#include "views/DetailsView.h"

class LayerManager;
struct DetailsModel;
struct ResultsModel;

/// Opens and closes the details overlay, and keeps the details model and the header on the listing shown.
class DetailsMediator : public ScreenMediator<DetailsView> {
private:
    void postConstruct() override;
    void viewAdded(DetailsView& view) override;
    void openPager(DetailsView& view);
    void sendSavedState();

    Inject<LayerManager> popupLayer_{Constants::POP_UP_CONTAINER};
    Inject<DetailsModel> details_;
    Inject<ResultsModel> results_;
    Inject<UserModel> user_;
};
