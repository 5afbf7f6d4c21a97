#pragma once

#include "controllers/ShellParts.h"
#include "platform/display/Mediator.h"
#include "views/DrumView.h"

class FiltersModel;
class PopupsController;
struct SettingsModel;

/// Opens the drum picker, writes the choice into the model on Done, and then answers the screen that asked.
class DrumMediator : public Mediator<DrumView>, public DrumActions {
public:
    void showDrum(const DrumData& request) override;
    void drumCancelButtonEventHandler() override;

private:
    /// The model's two fields behind a range picker, and the texts that stand for an open end.
    struct Range {
        QString& min;
        QString& max;
        QString noMin;
        QString noMax;
    };

    void viewAdded(DrumView&) override {}
    void viewRemoved() override;
    void drumOkButtonEventHandler();
    void close();

    Range range();
    void writeRange(int minRow, int maxRow);
    void writeSearchChoice(int row);
    void writeFormChoice(int row);
    void writeLanguage(int row);
    void answer();

    Inject<EventDispatcher> dispatcher_;
    Inject<PopupsController> popups_;
    Inject<FiltersModel> filters_;
    Inject<SettingsModel> settings_;
    DrumData request_;
};
