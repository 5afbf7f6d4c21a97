/*
 * Builds the picker's panel along the bottom of the screen: two buttons in a row and below them
 * one list or two, filled with the same labels from the request.
 */
#include "views/DrumView.h"

#include "TextConstants.h"
#include "customComponents/Styles.h"
#include "renderers/CustomListRenderer.h"

void DrumView::initializeDrum(const DrumData& request)
{
    const Metrics m;
    auto* panel = named(place<Quad>({0, m.height - m.drum, m.width, m.drum}, Constants::WHITE), "drumPickerContainer");
    // The list takes two thirds of the panel. With a panel of 300 and buttons 40 high, the list is
    // 200 high, the buttons start at (300 - 200 - 40) / 2 = 30, and the list runs from 30 + 48 =
    // 78 to 278.
    const qreal listHeight = m.drum / 1.5;
    const qreal buttonTop = (m.drum - listHeight - m.halfButton.height()) / 2;
    const qreal listTop = buttonTop + 1.2 * m.halfButton.height();

    const auto addButton = [&](qreal x, const QString& label, QColor color) {
        return panel->place<Button>({{x, buttonTop}, m.halfButton}, label, Styles::filledButton(color));
    };
    drumCancelButton = named(addButton(m.margin, TextConstants::CANCEL(), Constants::RED), "drumCancelButton");
    drumOkButton = named(addButton(m.width - m.margin - m.halfButton.width(), TextConstants::DONE(), Constants::GREEN),
                         "drumOkButton");

    const auto addList = [&](qreal x, qreal width) {
        auto* list = panel->place<List>({x, listTop, width, listHeight}, CustomListRenderer::initializeCustomSkin());
        list->setLabels(request.data);
        return list;
    };
    if (request.isRange()) {
        drumMinList = named(addList(0.1 * m.width, 0.4 * m.width), "drumMinList");
        drumMaxList = named(addList(0.5 * m.width, 0.4 * m.width), "drumMaxList");
    } else {
        singleColumnList = named(addList(0, m.width), "singleColumnList");
    }
}
