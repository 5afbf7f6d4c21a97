/*
 * Joins the settings, which hold the chosen language, with the search, whose deal type text has to
 * follow it.
 */
#pragma once

#include "mediators/ScreenMediator.h"
#include "views/SettingsView.h"

class SearchModel;
struct SettingsModel;

/// Switches the interface language.
class SettingsMediator : public ScreenMediator<SettingsView> {
private:
    void viewAdded(SettingsView& view) override;
    void changeLanguage();

    Inject<SettingsModel> settings_;
    Inject<SearchModel> search_;
};
