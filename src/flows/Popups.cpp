#include "flows/Popups.h"

void Popups::postConstruct()
{
    const auto loadingGone = [this] {
        if (loading_)
            std::exchange(loading_, nullptr)->finish();
    };
    for (const PopUpEvent::Channel channel : PopUpEvent::CHANNELS)
        dispatcher_->listen(channel, lifetime, loadingGone);
    dispatcher_->listen(PopUpEvent::HIDE_POPUPS, lifetime, loadingGone);
}

void Popups::loading(ListenerSet& owner, const QString& text)
{
    show({text, C_PopupMessageType::LOADING});
    loading_ = owner.bind([this] { hide(); });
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
