#pragma once

#include "events/PopUpEvent.h"
#include "platform/wiring/Clock.h"
#include "platform/wiring/Injector.h"

/// Asks for message popups. Each replaces the one before.
class Popups : public SharedObject {
public:
    /// How long an information popup stays.
    static constexpr Duration INFO_DURATION = 2s;

    /// A progress popup. If it is still up when the owner of its work ends, it goes too.
    void loading(ListenerSet& owner, const QString& text);
    void info(const QString& text, PopUpEvent::Channel channel = PopUpEvent::SHOW_POPUP);
    /// The information that a request has failed, where there is nothing more to say.
    void failure() { info(TextConstants::AN_ERROR_OCCURED()); }
    void show(const PopupMessageVO& request, PopUpEvent::Channel channel = PopUpEvent::SHOW_POPUP);
    void hide();

private:
    void postConstruct() override;

    Inject<EventDispatcher> dispatcher_;
    std::shared_ptr<Binding> loading_;
};
