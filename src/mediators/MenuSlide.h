#pragma once

#include "Constants.h"
#include "platform/display/Sprite.h"

class HeaderView;
class LayerManager;
class MapController;
struct SlideMenuModel;

/// Uncovers the side menu by sliding the three upper layers aside, on a tap or a drag of the header's menu button.
class MenuSlide {
public:
    void attach(ListenerSet& owner, HeaderView& header);

private:
    void onMenuTouch(const Touch& touch);
    void showMenu() { slide(true); }
    void hideMenu() { slide(false); }
    void slide(bool open);
    void moveLayers(qreal x);
    qreal position() const;

    Inject<EventDispatcher> dispatcher_;
    Inject<FrameLoop> frames_;
    Inject<MapController> map_;
    Inject<SlideMenuModel> menu_;
    Inject<LayerManager> menuLayer_{Constants::SLIDING_MENU_CONTAINER};
    Inject<LayerManager> viewLayer_{Constants::VIEW_MANAGER};
    Inject<LayerManager> headerLayer_{Constants::HEADER_MANAGER};
    Inject<LayerManager> popupLayer_{Constants::POP_UP_CONTAINER};
    HeaderView* header_ = nullptr;
    /// Where the layers stood when the finger came down; none without a drag.
    std::optional<qreal> dragOrigin_;
    ListenerSet sliding_;
};
