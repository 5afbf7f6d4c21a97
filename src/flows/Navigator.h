#pragma once

#include "events/GameEvent.h"
#include "events/HeaderChangeEvent.h"
#include "platform/wiring/Injector.h"

/// Asks for screen changes and header titles. A screen change ends the caller's visit before it returns.
class Navigator {
public:
    void setTitle(const QString& title) const
    {
        dispatcher_->dispatch(HeaderChangeEvent::CHANGE_HEADER_CONDITION, {.title = title});
    }

    void open(Screen screen) const { dispatcher_->dispatch(GameEvent::CHANGEVIEW, screen); }

    void open(Screen screen, const QString& title) const
    {
        setTitle(title);
        open(screen);
    }

private:
    Inject<EventDispatcher> dispatcher_;
};
