#pragma once

#include "flows/Portal.h"
#include "platform/wiring/Signal.h"

class EventDispatcher;
class Popups;
class Sprite;
class Stage;

/// Shows the card of the marker tapped last, until the bare map is tapped.
class MarkerCard {
public:
    explicit MarkerCard(ListenerSet& visit) : taps_(&visit) {}

    /// Starts hearing the map. The cards go on top of `view`.
    void attach(Sprite& view);
    /// Removes the card and stops hearing the map.
    void detach() { taps_.clear(); }
    /// Also drops a card that is still on its way.
    void remove() { shown_.clear(); }

    /// True when a card has come, false when it has gone.
    Signal<bool> shownChanged;

private:
    void fetch(Sprite& view, qint64 id);

    Inject<EventDispatcher> dispatcher_;
    Inject<Portal> portal_;
    Inject<Popups> popups_;
    Inject<Stage> stage_;
    ListenerSet taps_;
    /// Owns the request, and then the card.
    ListenerSet shown_{&taps_};
};
