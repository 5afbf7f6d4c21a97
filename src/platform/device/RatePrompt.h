#pragma once

#include "platform/device/LinkOpener.h"
#include "platform/display/Stage.h"
#include "platform/storage/DeviceStore.h"

/// Asks the user, once the application has proved itself, to rate it in the software store.
class RatePrompt {
public:
    struct Options {
        QString storeId;
        QString title, message, rateLabel, laterLabel, neverLabel;
        int minLaunches, minEvents, minDays;
    };

    static bool isSupported(const QString& storeId) { return !storeId.isEmpty(); }

    explicit RatePrompt(Options options);

    /// Counts a launch, and shows the prompt if it is due.
    void applicationLaunched();

private:
    bool isDue() const;
    void show();
    void answer(const QString& answer);
    void startCounting();

    Inject<Clock> clock_;
    Inject<Stage> stage_;
    Inject<LinkOpener> links_;
    Inject<DataFolder> folder_;
    Options options_;
    DeviceStore store_;
    QPointer<Sprite> dialog_;
};
