#pragma once

#include "platform/wiring/Clock.h"

#include <QHash>
#include <QStringList>

/// The interface texts of all languages. A text that the preferred one lacks comes from the next.
class LocaleManager {
public:
    struct BundleRequest {
        QString locale;
        QString bundleName;
        /// Turns a backslash followed by "n" into a line break.
        bool useLinebreak = true;
    };
    using Completion = std::function<void(bool allLoaded)>;

    /// Loads `<folder>/<locale>/<bundle>.txt` for one request after the other, without blocking.
    void addRequiredBundles(ListenerSet& owner, Clock& clock, const QString& folder, QList<BundleRequest> requests,
                            Completion onRequiredComplete);

    /// The text of the first locale of the chain that has the key, else the empty text.
    QString getString(const QString& bundleName, const QString& key) const;

    QStringList localeChain;

private:
    bool load(const QString& folder, const BundleRequest& request);

    QHash<std::pair<QString, QString>, QHash<QString, QString>> tables_;
};
