#pragma once

#include "platform/display/Mediator.h"
#include "views/Game.h"

/// Dims the screen while the drum picker is open.
class GameMediator : public Mediator<Game> {
private:
    void viewAdded(Game& view) override;

    Inject<EventDispatcher> dispatcher_;
};
