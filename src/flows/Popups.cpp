#include "flows/Popups.h"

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
        dispatcher_->listen(channel, lifetime, loadingGone);
    dispatcher_->listen(PopUpEvent::HIDE_POPUPS, lifetime, loadingGone);
}

void Popups::loading(ListenerSet& owner, const QString& text)
{
    show({text, C_PopupMessageType::LOADING});
    loading_ = owner.bind([this] { hide(); });
    deadline_ = std::make_shared<Deadline>();
    deadlineOwner_ = &owner;
    clock_->after(deadlineTimer_, LOADING_LIMIT, [this] { expire(); });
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
