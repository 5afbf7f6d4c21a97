#include "mediators/MenuSlide.h"

#include "controllers/MapController.h"
#include "events/SlideMenuEvent.h"
#include "models/SlideMenuModel.h"
#include "platform/display/LayerManager.h"
#include "views/HeaderView.h"

namespace {

constexpr Duration SLIDE_DURATION = 300ms;

qreal menuOffset()
{
    return 0.75 * Constants::screenWidth();
}

} // namespace

void MenuSlide::attach(ListenerSet& owner, HeaderView& header)
{
    header_ = &header;
    for (Sprite* handle : {static_cast<Sprite*>(header.mainMenuBtn), header.touchCatcher}) {
        handle->touched.listen(owner, [this](const Touch& touch) { onMenuTouch(touch); });
        owner.onTap(handle, [this] { slide(!menu_->menuIsShown); });
    }
    dispatcher_->listen(SlideMenuEvent::SLIDE_VIEWS, owner, [this] { showMenu(); });
    dispatcher_->listen(SlideMenuEvent::HIDE_MENU, owner, [this] { hideMenu(); });
    // A popup that comes late would otherwise stand mostly off the screen, its buttons out of reach.
    Inject<ViewAnnouncements>()->added.listen(owner, [this](const View& view) {
        if (menu_->menuIsShown && view.parentSprite() == &popupLayer_->layer())
            hideMenu();
    });
    moveLayers(0);
}

void MenuSlide::onMenuTouch(const Touch& touch)
{
    if (touch.phase == Touch::Phase::Began) {
        sliding_.clear();
        dragOrigin_ = position();
    } else if (touch.phase == Touch::Phase::Moved) {
        if (dragOrigin_)
            moveLayers(std::max(0.0, *dragOrigin_ + touch.travel().x()));
    } else {
        dragOrigin_.reset();
        if (!touch.isTap)
            slide(position() > menuOffset() / 2);
    }
}

void MenuSlide::slide(bool open)
{
    if (dragOrigin_)
        return;
    menu_->menuIsShown = open;
    header_->touchCatcher->setVisible(open);

    const qreal target = open ? menuOffset() : 0;
    sliding_.clear();
    if (position() != target)
        frames_->tween(sliding_, {position(), target, SLIDE_DURATION}, [this](qreal x) { moveLayers(x); });

    // The map is no part of the layers, and lies above the catcher that closes the menu.
    map_->setTouchable(!open);
    if (const qreal from = map_->currentPosition().x(); map_->isMapCreated() && from != target)
        frames_->tween(sliding_, {from, target, SLIDE_DURATION}, [this](qreal x) { map_->moveMap(x); });
}

void MenuSlide::moveLayers(qreal x)
{
    for (const auto* manager : {&*viewLayer_, &*headerLayer_, &*popupLayer_})
        manager->layer().setX(std::round(x));
    // While it is covered, the menu costs no drawing and takes no touches.
    menuLayer_->layer().setVisible(position() > 0);
}

qreal MenuSlide::position() const
{
    return viewLayer_->layer().x();
}
