#pragma once

#include <QHash>
#include <QString>

namespace CurrencyUtil {

/// The sign shown after a price, by currency code.
inline const QHash<QString, QString> currenciesDict{{"USD", "$"}, {"UAH", "грн."}, {"RUB", "руб."}, {"EUR", "€"}};

} // namespace CurrencyUtil
