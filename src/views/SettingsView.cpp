/*
 * Places two rows without any text in a scrolling column; refreshLabels supplies the words.
 */
#include "views/SettingsView.h"

#include "TextConstants.h"
#include "customComponents/ChoiceRow.h"
#include "customComponents/Styles.h"
#include "platform/controls/ScrollContainer.h"

void SettingsView::postConstruct()
{
    Styles::addBackground(*this);
    Stack& rows = *place<ScrollContainer>(Metrics().belowHeader, Qt::Vertical)->content;
    languagesSelector = named(ChoiceRow::addTo(rows, {}, {}, Constants::DARK_GREY_TEXT), "languagesSelector");
    tutorialLabel = named(ChoiceRow::addTo(rows, {}, {}, Constants::DARK_GREY_TEXT), "tutorialLabel");
}

// Needs the rows from postConstruct, and has to be called again after a change of language,
// because the titles are looked up at the time of the call.
void SettingsView::refreshLabels(const QString& language)
{
    languagesSelector->setTitle(TextConstants::LANGUAGE());
    languagesSelector->setValue(language);
    tutorialLabel->setTitle(TextConstants::TUTORIAL());
}
