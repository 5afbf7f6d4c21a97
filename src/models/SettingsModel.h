#pragma once

#include "Constants.h"

/// The interface languages. A restart goes back to Russian.
struct SettingsModel {
    const QStringList languages{"Русский", "English"};
    const QHash<QString, QString> languageLocales{{languages[0], Constants::RUSSIAN_LOCALE},
                                                  {languages[1], Constants::ENGLISH_LOCALE}};
    QString selectedLanguage = languages[0];
};
