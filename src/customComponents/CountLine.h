#pragma once

#include "platform/controls/Label.h"

/// The line under the header that says how many listings there are, and of what search. It places itself.
class CountLine : public Label {
public:
    CountLine();

    /// Shows the count, grouped by thousands, after the parts that describe the search.
    void setCount(qint64 count, const QStringList& search = {});
    /// Shows the parts that are not empty, with bars between them.
    void setParts(QStringList parts);
};
