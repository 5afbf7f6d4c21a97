#pragma once

#include "platform/display/Mediator.h"
#include "views/Game.h"

/// Passes the picker's requests for dimming on to the root.
class GameMediator : public Mediator<Game> {
private:
    void viewAdded(Game& view) override;

    Inject<EventDispatcher> dispatcher_;
};
