#include "platform/controls/Label.h"

#include "platform/controls/TextBlock.h"

#include <QPainter>

namespace {
/// The largest texture that every GPU takes.
constexpr qreal MAX_EXTENT = 8192;

/// No more than can be shown is kept, so that neither the text nor its copies cost for what a box never shows; and one
/// character more, by which the block knows that the text goes on.
TextRuns bounded(TextRuns runs)
{
    qsizetype left = TextBlock::MAX_CHARACTERS + 1;
    for (TextRun& run : runs) {
        run.text.truncate(left);
        left -= run.text.size();
    }
    return runs;
}

} // namespace

Label::Label(const QString& text, TextStyle style) : style_(std::move(style)), runs_(bounded({{text, style_}}))
{
    setAccessible(QAccessible::StaticText);
}

void Label::setText(const QString& text)
{
    setRuns({{text, style_}});
}

void Label::setRuns(TextRuns runs)
{
    runs_ = bounded(std::move(runs));
    invalidate();
}

QString Label::text() const
{
    QString text;
    for (const TextRun& run : runs_)
        text += run.text;
    return text;
}

void Label::setStyle(const TextStyle& style)
{
    style_ = style;
    setText(text());
}

qreal Label::naturalWidth() const
{
    return std::ceil(TextBlock(*assets_, runs_, style_, {MAX_EXTENT, MAX_EXTENT}).extent().width()) + 1;
}

void Label::fitHeight()
{
    setHeight(fittedHeight(*assets_, runs_, style_, width()));
}

qreal Label::fittedHeight(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, qreal width)
{
    return std::ceil(TextBlock(assets, runs, style, {width, MAX_EXTENT}).extent().height());
}

bool Label::isElided() const
{
    return TextBlock(*assets_, runs_, style_, size()).isElided();
}

QImage Label::render()
{
    if (size().isEmpty() || text().isEmpty())
        return {};

    // Only the lines are rastered, however large the box; the margin is for strokes that overhang their letter.
    const TextBlock block(*assets_, runs_, style_, size());
    ink_ = block.extent().adjusted(-2, 0, 2, 0).toAlignedRect();
    QImage image((ink_.size() * pixelRatio()).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(pixelRatio(), pixelRatio());
        painter.translate(-ink_.topLeft());
        block.draw(painter);
    }
    return image;
}
