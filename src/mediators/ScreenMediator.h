#pragma once

#include "TextConstants.h"
#include "flows/Navigator.h"
#include "flows/Popups.h"
#include "flows/Portal.h"
#include "models/GameModel.h"
#include "platform/device/Analytics.h"
#include "platform/display/Mediator.h"

/// A mediator with what nearly every screen needs.
template <class ViewClass>
class ScreenMediator : public Mediator<ViewClass> {
protected:
    /// How a main screen announces itself: to the analytics, the header, and whoever returns to it.
    void announce(const QString& pageName, const QString& title)
    {
        analytics->logPage(pageName);
        gameModel->previousView = title;
        navigator->setTitle(title);
    }

    Inject<EventDispatcher> dispatcher;
    Inject<Navigator> navigator;
    Inject<Popups> popups;
    Inject<Portal> portal;
    Inject<Analytics> analytics;
    Inject<GameModel> gameModel;
};
