#pragma once

#include "models/vo/DrumData.h"
#include "platform/display/View.h"

class Button;
class List;

/// The picker's panel: Cancel and Done above one list, or above two for a range. It is empty until initialised.
class DrumView : public View {
public:
    void initializeDrum(const DrumData& request);
    void destroyDrums() { disposeChildren(); }

    Button* drumCancelButton = nullptr;
    Button* drumOkButton = nullptr;
    /// Either the single list or the pair exists.
    List* singleColumnList = nullptr;
    List* drumMinList = nullptr;
    List* drumMaxList = nullptr;
};
