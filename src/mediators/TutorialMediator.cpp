#include "mediators/TutorialMediator.h"

#include "events/SlideMenuEvent.h"
#include "platform/controls/Button.h"

void TutorialMediator::viewAdded(TutorialView& view)
{
    // The analytics count a visit here as one to the about screen.
    analytics->logPage("AboutPage");
    navigator->setTitle(TextConstants::TUTORIAL());
    dispatcher->dispatch(SlideMenuEvent::UNSELECT_MENU_ITEM);
    listeners.onTap(view.closeButton, [this] { navigator->open(Screen::HomeView, TextConstants::HOME()); });
}
