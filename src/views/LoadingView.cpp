/*
 * Shows the loading picture with a spinner, then swaps in the first real screens. postConstruct
 * also starts rendering the home pictures early. loadAssets chooses between tutorial and home by a
 * stored flag, fills the four layers and finally announces that the first screen is set.
 */
#include "views/LoadingView.h"

#include "customComponents/BusyIndicator.h"
#include "events/GameEvent.h"
#include "models/GameModel.h"
#include "platform/display/LayerManager.h"
#include "platform/display/Stage.h"
#include "platform/storage/DeviceStore.h"
#include "utils/Metrics.h"
#include "views/DrumView.h"
#include "views/HeaderView.h"
#include "views/HomeView.h"
#include "views/Screens.h"
#include "views/SlidingMenuView.h"
#include "views/components/LoadingPicture.h"

void LoadingView::postConstruct()
{
    // The same picture has been on the native layer since the launch; this one takes over without a gap.
    for (Sprite* native : Inject<Stage>()->nativeLayer().childSprites()) {
        if (dynamic_cast<LoadingPicture*>(native))
            native->dispose();
    }

    const Metrics m;
    add<LoadingPicture>();
    add<BusyIndicator>(QPointF(m.width / 2, 2 * m.height / 3 + BusyIndicator::defaultDiameter()));
    HomeView::prepare();
}

void LoadingView::loadAssets()
{
    DeviceStore starts(*Inject<DataFolder>(), "AppStartCount");
    const Record offered = starts["notFirstTime"];
    // Only a stored boolean true counts as a later launch; an absent value or one of another type
    // leads to the tutorial.
    const bool isFirstLaunch = !(offered.isBoolean() && offered.isTruthy());
    if (isFirstLaunch) {
        starts.set("notFirstTime", true);
        // Written out before the tutorial appears, so leaving it halfway doesn't bring it back at
        // the next launch.
        starts.flush();
    }

    using Layer = Inject<LayerManager>;
    Layer(Constants::VIEW_MANAGER)->setView(createView(isFirstLaunch ? Screen::TutorialView : Screen::HomeView));
    // Home goes on the stack even when the tutorial is showing, so it lies beneath it in the
    // history.
    Inject<GameModel>()->viewsStack.push_back(Screen::HomeView);
    Layer(Constants::HEADER_MANAGER)->setView<HeaderView>();
    Layer(Constants::SLIDING_MENU_CONTAINER)->setView<SlidingMenuView>();
    Layer(Constants::POP_UP_CONTAINER)->setView<DrumView>();
    // Sent last, so that listeners find a view in each layer.
    Inject<Stage>()->displayList().events().dispatch(GameEvent::FIRST_SCREEN_SET);
}
