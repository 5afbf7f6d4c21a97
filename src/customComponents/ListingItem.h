#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/SwipeGesture.h"
#include "platform/storage/Record.h"

class ListingSaver;
class Navigator;
class UserModel;
struct DetailsModel;
struct ResultsModel;

/// What a card and a row have in common: a tap goes to the list, and a swipe to the left offers one action.
class ListingItem : public Sprite {
public:
    /// Bubbles up from an item that was tapped.
    static constexpr EventType<ListingItem*> TRIGGERED{"triggered"};

    /// What the list knows about all of its items.
    struct Flags {
        bool propertyIsSaved = false;
        bool isOwnProperty = false;
        /// The swipe offers the details, because a tap does something else.
        bool gotoDetails = false;
    };

    void showDetails();
    void editOwnProperty();

    const Record data;

protected:
    ListingItem(Record itemData, Flags flags, qreal panelHeight);

private:
    struct Panel;

    const Panel& choosePanel() const;
    void showPanel();
    void hidePanel();
    void save();
    void unsave();

    Inject<EventDispatcher> dispatcher_;
    Inject<Navigator> navigator_;
    Inject<ListingSaver> saver_;
    Inject<UserModel> user_;
    Inject<ResultsModel> results_;
    Inject<DetailsModel> details_;
    Flags flags_;
    qreal panelHeight_;
    SwipeGesture swipe_{*this};
    Sprite* panel_ = nullptr;
    /// The panel is in view or on its way there.
    bool isPanelShown_ = false;
};
