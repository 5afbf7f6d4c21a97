#pragma once

#include "models/constants/DealType.h"
#include "platform/storage/DeviceStore.h"
#include "platform/wiring/Injector.h"

#include <QStringList>

/// The deal type of the keyword search, and the texts searched lately.
class SearchModel {
public:
    static constexpr int MAX_RECENTS = 20;
    /// The longest text that is kept as searched lately.
    static constexpr qsizetype MAX_LENGTH = 500;

    /// The deal type's title in the current language; empty until the first choice.
    QString searchType;
    /// Null until the first choice.
    const DealType* dealType() const { return DealType::byText(&DealType::title, searchType); }

    /// Newest first.
    QStringList locations() const;
    void addRecentSearch(const QString& value);
    void clearRecentSearches();
    /// Also deletes the store from the device.
    void clear() { store_.clear(); }

private:
    void store(const QStringList& searches);

    DeviceStore store_{*Inject<DataFolder>(), "recentSearches"};
};
