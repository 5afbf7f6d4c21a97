#pragma once

#include "events/PopUpEvent.h"
#include "flows/Deadline.h"
#include "platform/wiring/Clock.h"
#include "platform/wiring/Injector.h"

/// Asks for message popups. Each replaces the one before, but the connection popup only covers a progress popup: the
/// work goes on beneath it.
class Popups : public SharedObject {
public:
    /// How long an information popup stays.
    static constexpr Duration INFO_DURATION = 2s;

    /// The longest that a progress popup stands, since it holds the Back key.
    static constexpr Duration LOADING_LIMIT = 120s;

    /// A progress popup. If it is still up when the owner of its work ends, it goes too. After `LOADING_LIMIT` the
    /// requests sent under that owner fail, so that the work shows its failure, and the popup goes.
    void loading(ListenerSet& owner, const QString& text);
    /// The deadline of the progress popup shown, or passing, when `owner` owns it; else none.
    std::shared_ptr<Deadline> deadlineFor(const ListenerSet& owner) const;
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
    void expire();

    Inject<EventDispatcher> dispatcher_;
    Inject<Clock> clock_;
    std::shared_ptr<Binding> loading_;
    QString loadingText_;
    bool isConnectionShown_ = false;
    /// The progress popup is being shown again over the same work.
    bool isUncovering_ = false;
    std::shared_ptr<Deadline> deadline_;
    const ListenerSet* deadlineOwner_ = nullptr;
    ListenerSet deadlineTimer_;
};
