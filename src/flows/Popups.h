#pragma once

#include "events/PopUpEvent.h"
#include "platform/wiring/Clock.h"
#include "platform/wiring/Injector.h"

/// Asks for message popups. Each replaces the one before, but the connection popup only covers a progress popup: the
/// work goes on beneath it.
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
    /// The network is back. The connection popup goes, if it is shown; the progress popup that it covered comes back
    /// if its work is still under way, so that the screen stays closed to touches until the work ends.
    void connectionBack();

private:
    void postConstruct() override;

    Inject<EventDispatcher> dispatcher_;
    std::shared_ptr<Binding> loading_;
    QString loadingText_;
    bool isConnectionShown_ = false;
    /// The progress popup is being shown again over the same work.
    bool isUncovering_ = false;
};
