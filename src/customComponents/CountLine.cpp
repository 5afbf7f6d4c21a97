#include "customComponents/CountLine.h"

#include "customComponents/Styles.h"
#include "utils/Formats.h"

namespace {
/// A longer part is cut, or it would push the count at the end out of the line.
constexpr qsizetype MAX_PART_LENGTH = 26;
} // namespace

CountLine::CountLine() : Label({}, Styles::text(Constants::BLACK).centred().fitted(TextFit::WrapAndShrink))
{
    const Metrics m;
    setObjectName("countLine");
    setFrame(centredIn({0, m.header, m.width, m.header}, {0.7 * m.width, m.header}));
}

void CountLine::setCount(qint64 count, const QStringList& search)
{
    setParts(search + QStringList{Formats::groupedByThousands(QString::number(count))});
}

void CountLine::setParts(QStringList parts)
{
    parts.removeAll(QString());
    for (QString& part : parts) {
        if (part.size() > MAX_PART_LENGTH)
            part = part.left(MAX_PART_LENGTH - 1) + u'…';
    }
    setText(parts.join(" | "));
}
