/*
 * Offers the languages and carries a switch through. A tap on the selector requests the picker by
 * event, VALUE_CHANGE reports the choice, and changeLanguage reorders the locale chain before it
 * dispatches CHANGE_LANGUAGE, which also refreshes this screen's labels.
 */
#include "mediators/SettingsMediator.h"

#include "customComponents/ChoiceRow.h"
#include "events/SettingsValuesChange.h"
#include "models/SearchModel.h"
#include "models/SettingsModel.h"
#include "models/constants/DealType.h"

void SettingsMediator::viewAdded(SettingsView& view)
{
    announce("SettingsPage", TextConstants::SETTINGS());
    const auto refreshLabels = [this, &view] { view.refreshLabels(settings_->selectedLanguage); };
    refreshLabels();

    listeners.onTap(view.languagesSelector, [this] {
        dispatcher->dispatch(PopUpEvent::SHOW_DRUM, {settings_->languages, DrumType::LANGUAGE, Screen::SettingsView});
    });
    listeners.onTap(view.tutorialLabel, [this] { navigator->open(Screen::TutorialView, TextConstants::TUTORIAL()); });
    dispatcher->listen(SettingsValuesChange::VALUE_CHANGE, listeners, [this] { changeLanguage(); });
    dispatcher->listen(GameEvent::CHANGE_LANGUAGE, listeners, refreshLabels);
}

void SettingsMediator::changeLanguage()
{
    // The search's deal type is held as a text, which has to be recognised before the language changes.
    const DealType* deal = search_->dealType();

    QStringList& chain = Constants::locales().localeChain;
    // The chosen locale trades places with the first: a, b, c becomes c, b, a when c is chosen. It
    // has to be in the chain already, since the swap needs a valid index.
    chain.swapItemsAt(0, chain.indexOf(settings_->languageLocales[settings_->selectedLanguage]));

    if (deal)
        search_->searchType = deal->title();
    dispatcher->dispatch(GameEvent::CHANGE_LANGUAGE);
}
