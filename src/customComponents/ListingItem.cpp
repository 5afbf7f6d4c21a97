/*
 * Gives a listing item its tap, its swipes and the one action panel that a left swipe slides in.
 * choosePanel() picks the action from the list's flags and the user's current listings,
 * showPanel() builds or replaces the button, and hidePanel() slides it out and disposes it. The
 * actions either fill the shared models and navigate, or hand the listing to the saver, whose
 * unsaved signal closes the panel.
 */
#include "customComponents/ListingItem.h"

#include "customComponents/Styles.h"
#include "events/PopUpEvent.h"
#include "flows/ListingSaver.h"
#include "flows/Navigator.h"
#include "models/DetailsModel.h"
#include "models/ResultsModel.h"
#include "models/UserModel.h"
#include "models/vo/Listing.h"

using namespace TextConstants;

namespace {
constexpr Duration SLIDE_DURATION = 300ms;
}

// One possible action. The name tells which panel is shown, so it must differ between actions.
struct ListingItem::Panel {
    const char* name;
    QColor color;
    TextKey label;
    void (ListingItem::*action)();
};

ListingItem::ListingItem(Record itemData, Flags flags, qreal panelHeight)
    : data(std::move(itemData)), flags_(flags), panelHeight_(panelHeight)
{
    setAccessible(QAccessible::ListItem, data["address"].text().trimmed());
    listeners.onTap(this, [this] { bubble(TRIGGERED, this); });
    swipe_.swipedLeft.listen(listeners, [this] { showPanel(); });
    swipe_.swipedRight.listen(listeners, [this] { hidePanel(); });
    saver_->unsaved.listen(listeners, [this](qint64 id) {
        // The signal can concern another listing, hence the comparison.
        if (id == data["id"].integer())
            hidePanel();
    });
    // A sign-in, or a change made elsewhere, can leave the panel shown offering what has been done already.
    user_->listingsChanged.listen(listeners, [this] {
        // While isPanelShown_ is true, panel_ is set: showPanel() sets the flag last and
        // hidePanel() clears it first.
        if (isPanelShown_ && panel_->objectName() != choosePanel().name)
            showPanel();
    });
}

void ListingItem::showDetails()
{
    details_->resultsObject = data;
    details_->isComingFromMap = false;
    if (Listing::isMissing(data))
        return;
    results_->nextResultsObject = {};
    navigator_->setTitle(DETAILS());
    dispatcher_->dispatch(PopUpEvent::SHOW_DETAILS_COMPONENT);
}

void ListingItem::editOwnProperty()
{
    results_->currentResultObject = data;
    navigator_->open(Screen::EditPropertyView, EDIT_PROPERTY());
}

const ListingItem::Panel& ListingItem::choosePanel() const
{
    static constexpr Panel remove{"deleteIndicatorSprite", Constants::RED, TAP_TO_DELETE, &ListingItem::unsave};
    static constexpr Panel details{"detailsIndicatorSprite", Constants::BLUE, DETAILS, &ListingItem::showDetails};
    static constexpr Panel edit{"editIndicatorSprite", Constants::BLUE, TAP_TO_EDIT, &ListingItem::editOwnProperty};
    static constexpr Panel save{"saveIndicatorSprite", Constants::GREEN, TAP_TO_SAVE, &ListingItem::save};

    // The user is asked about now and not when the item was built, since a popup may have signed them in meanwhile.
    const qint64 id = data["id"].integer();
    // In a list of saved listings, the user's ownership does not count unless the list is flagged
    // as own: their own listing offers deletion there, and editing or the details elsewhere.
    const bool isOwn = flags_.isOwnProperty || (!flags_.propertyIsSaved && user_->isOwned(id));
    if (!isOwn && (flags_.propertyIsSaved || user_->isSaved(id)))
        return remove;
    if (flags_.gotoDetails)
        return details;
    return isOwn ? edit : save;
}

void ListingItem::showPanel()
{
    const Panel& panel = choosePanel();
    // A panel for another action is dropped at once, without sliding out; one for the same action
    // is reused.
    if (panel_ && panel_->objectName() != panel.name)
        std::exchange(panel_, nullptr)->dispose();
    if (!panel_) {
        const ButtonStyle style{.label = Styles::text(Constants::WHITE).centred().fitted(TextFit::WrapAndShrink),
                                .padding = Metrics().margin,
                                .face = panel.color};
        panel_ = named(place<Button>({width(), 0, width() / 2, panelHeight_}, panel.label(), style), panel.name);
        // The captured reference outlives this call because choosePanel() returns static objects.
        panel_->listeners.onTap(panel_, [this, &panel] { (this->*panel.action)(); });
    }
    panel_->slideTo(width() - panel_->width(), SLIDE_DURATION);
    isPanelShown_ = true;
}

void ListingItem::hidePanel()
{
    isPanelShown_ = false;
    // The button is disposed only after it has slid out, and a later swipe then builds a new one.
    if (panel_)
        panel_->slideTo(width(), SLIDE_DURATION, [this] { std::exchange(panel_, nullptr)->dispose(); });
}

void ListingItem::save()
{
    // The panel waits for a user who has to sign in first.
    if (user_->isLoggedIn())
        hidePanel();
    saver_->save(data, ListingSaver::Feedback::Full);
}

void ListingItem::unsave()
{
    // The panel stays until the saver reports the listing as unsaved.
    saver_->unsave(data, ListingSaver::Feedback::Full);
}
