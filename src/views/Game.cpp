/*
 * Sets up the root of the display list and offers screen-wide services: an error popup and a
 * dimming sheet. start runs once the injector can supply settings and assets, and its steps build
 * on each other, from assets through frame and layers to the shared objects. The layers are
 * published under their ids, so other code reaches them through the injector rather than through
 * this class.
 */
#include "views/Game.h"

#include "Settings.h"
#include "events/PopUpEvent.h"
#include "models/GameModel.h"
#include "platform/display/LayerManager.h"
#include "platform/display/Quad.h"
#include "platform/wiring/Log.h"
#include "utils/Metrics.h"

void Game::start(const Action& registerSharedObjects)
{
    loadAssets();
    // The layers and the dimming copy these bounds, so the frame must be set before they are
    // placed.
    setFrame(Metrics().screen);
    addLayer(Constants::SLIDING_MENU_CONTAINER);
    addLayer(Constants::VIEW_MANAGER);
    headerContainer_ = addLayer(Constants::HEADER_MANAGER);
    addLayer(Constants::POP_UP_CONTAINER);

    // The layer managers are already registered at this point, so shared objects can ask for them.
    registerSharedObjects();
    Injector::current().start();
    Inject<ViewAnnouncements>()->added.fire(*this);
}

void Game::showError()
{
    // The history is emptied before the popup is requested, so no earlier view is left on the
    // stack.
    Inject<GameModel>()->viewsStack.clear();
    bubble(PopUpEvent::SHOW_POPUP, {TextConstants::SOMETHING_WENT_WRONG(), C_PopupMessageType::ERROR});
}

void Game::lowerViewsOpacity()
{
    // Created on first use and then only shown or hidden, so repeated calls never stack a second
    // sheet and darken the screen further.
    if (!dimming_) {
        dimming_ = named(headerContainer_->place<Quad>(bounds(), withAlpha(Constants::BLACK, 0.2F)), "dimming");
        dimming_->setModal(true);
    }
    dimming_->setVisible(true);
}

void Game::higherViewsOpacity()
{
    if (dimming_)
        dimming_->setVisible(false);
}

void Game::loadAssets()
{
    const QString directory = Inject<Settings>()->applicationDirectory;
    assetManager_->loadFolder(directory + "/fonts");
    assetManager_->loadFolder(directory + "/images");
    // Four font ids map to one family in three weights; two of them share the normal weight.
    assetManager_->nameFont(Constants::BITMAP_FONT, "Roboto", QFont::Normal);
    assetManager_->nameFont(Constants::BITMAP_FONT_LIGHT, "Roboto", QFont::Light);
    assetManager_->nameFont(Constants::PFDinTextPro_Regular, "Roboto", QFont::Normal);
    assetManager_->nameFont(Constants::PFDinTextPro_Medium, "Roboto", QFont::Medium);
    qCDebug(debugLog, "[Game] Assets loaded!");
}

Sprite* Game::addLayer(const char* id)
{
    auto* layer = named(place<Sprite>(bounds()), id);
    Injector::current().add(std::make_unique<LayerManager>(*layer), id);
    return layer;
}
