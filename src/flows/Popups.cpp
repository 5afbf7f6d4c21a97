#include "flows/Popups.h"

#include <QScopedValueRollback>

void Popups::postConstruct()
{
    const auto loadingGone = [this] {
        if (loading_)
            std::exchange(loading_, nullptr)->finish();
        // A deadline that is passing stays until it has passed.
        if (deadline_ && !deadline_->hasPassed())
            deadline_ = nullptr;
        deadlineTimer_.clear();
    };
    for (const PopUpEvent::Channel channel : PopUpEvent::CHANNELS)
        dispatcher_->listen(channel, lifetime, [this, loadingGone](const PopupMessageVO& request) {
            // The connection popup only covers a progress popup, whose work goes on.
            isConnectionShown_ = request.popupType == C_PopupMessageType::CONNECTION;
            if (!isConnectionShown_ && !isUncovering_)
                loadingGone();
        });
    dispatcher_->listen(PopUpEvent::HIDE_POPUPS, lifetime, [this, loadingGone] {
        isConnectionShown_ = false;
        loadingGone();
    });
}

void Popups::loading(ListenerSet& owner, const QString& text)
{
    loadingText_ = text;
    show({text, C_PopupMessageType::LOADING});
    // While the network is away, its popup is what the user must go on seeing.
    loading_ = owner.bind([this] {
        if (!isConnectionShown_)
            hide();
    });
    deadline_ = std::make_shared<Deadline>();
    deadlineOwner_ = &owner;
    clock_->after(deadlineTimer_, LOADING_LIMIT, [this] { expire(); });
}

void Popups::connectionBack()
{
    if (!isConnectionShown_)
        return;
    if (!loading_ || !loading_->isActive()) {
        hide();
        return;
    }
    const QScopedValueRollback uncovering(isUncovering_, true);
    show({loadingText_, C_PopupMessageType::LOADING});
}

std::shared_ptr<Deadline> Popups::deadlineFor(const ListenerSet& owner) const
{
    return deadlineOwner_ == &owner ? deadline_ : nullptr;
}

void Popups::expire()
{
    const std::shared_ptr<Deadline> deadline = deadline_;
    deadline->pass();
    // The work may have gone on behind a progress popup of its own.
    if (deadline_ != deadline)
        return;
    deadline_ = nullptr;
    // No failure took its place.
    if (loading_)
        hide();
}

void Popups::info(const QString& text, PopUpEvent::Channel channel)
{
    show({text, C_PopupMessageType::INFO}, channel);
}

void Popups::show(const PopupMessageVO& request, PopUpEvent::Channel channel)
{
    dispatcher_->dispatch(channel, request);
}

void Popups::hide()
{
    dispatcher_->dispatch(PopUpEvent::HIDE_POPUPS);
}
