#pragma once

#include "platform/display/View.h"

class ChoiceRow;

/// The language and the way to the tutorial.
class SettingsView : public View {
public:
    void refreshLabels(const QString& language);

    ChoiceRow* languagesSelector = nullptr;
    ChoiceRow* tutorialLabel = nullptr;

private:
    void postConstruct() override;
};
