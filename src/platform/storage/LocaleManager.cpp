/*
 * Reads bundles of "key=text" lines into one table per locale and bundle, and looks keys up along
 * the locale chain. Each file loads in its own clock callback, and the completion learns whether
 * all of them opened.
 */
#include "platform/storage/LocaleManager.h"

#include <QFile>

void LocaleManager::addRequiredBundles(ListenerSet& owner, Clock& clock, const QString& folder,
                                       QList<BundleRequest> requests, Completion onRequiredComplete)
{
    const auto allLoaded = std::make_shared<bool>(true);
    Duration delay = 0ms;
    for (BundleRequest& request : requests) {
        clock.after(owner, delay++, [=, this, request = std::move(request)] { *allLoaded &= load(folder, request); });
    }
    // Steps back to the last request's delay: three requests load at 0, 1 and 2 ms, and this
    // follows at 2 ms.
    clock.after(owner, --delay, [allLoaded, done = std::move(onRequiredComplete)] { done(*allLoaded); });
}

QString LocaleManager::getString(const QString& bundleName, const QString& key) const
{
    for (const QString& locale : localeChain) {
        const auto table = tables_.value({locale, bundleName});
        // A key with an empty text counts as found and ends the search.
        if (const auto found = table.find(key); found != table.end())
            return *found;
    }
    return {};
}

bool LocaleManager::load(const QString& folder, const BundleRequest& request)
{
    auto& table = tables_[{request.locale, request.bundleName}];
    // Cleared before the file opens, so a failed reload leaves no old texts.
    table.clear();
    QFile file(folder + '/' + request.locale + '/' + request.bundleName + ".txt");
    if (!file.open(QFile::ReadOnly))
        return false;

    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        QStringList fields = line.split('=');
        if (fields.size() < 2)
            continue;
        if (request.useLinebreak)
            fields[1].replace("\\n", "\n");
        table[fields[0].trimmed()] = fields[1].trimmed();
    }
    return true;
}
