#include "mediators/ErrorPopupMediator.h"

namespace Type = C_PopupMessageType;

void ErrorPopupMediator::viewAdded(ErrorPopupView& view)
{
    view.cancelled.listen(listeners, [this] { popups->hide(); });
    view.confirmed.listen(listeners, [this, &view] { confirm(view); });
}

void ErrorPopupMediator::confirm(const ErrorPopupView& view)
{
    const PopupMessageVO& request = view.propertyInfo;
    if (request.popupType == Type::CONFIRMATION_DELETE_PHOTO)
        dispatcher->dispatch(PopUpEvent::CONFIRM_DELETING_PHOTO);
    else
        popups->hide();
}
