#include "platform/controls/TextBlock.h"

#include "platform/display/AssetStore.h"

#include <QPainter>

namespace {

constexpr qreal EM_PER_LINE = 0.86;
constexpr qreal MIN_SCALE = 0.6;
constexpr qreal SCALE_STEP = 0.05;
/// A line may overhang its box by its own leading without losing a stroke.
constexpr qreal HEIGHT_TOLERANCE = 1.1;
constexpr int MAX_CHARACTERS = 20'000;
constexpr QChar ELLIPSIS = u'…';

} // namespace

TextBlock::TextBlock(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, QSizeF box)
    : assets_(assets), runs_(runs), style_(style), box_(box)
{
    for (const TextRun& run : runs)
        text_ += run.text;
    text_.truncate(MAX_CHARACTERS);
    text_.replace('\r', QChar(0x200B));
    text_.replace('\n', style.fit == TextFit::Shrink ? QChar::Space : QChar::LineSeparator);

    qreal scale = 1;
    while (!layOut(scale, static_cast<int>(text_.size()), false)) {
        if (style.fit == TextFit::Wrap || scale - SCALE_STEP < MIN_SCALE) {
            elide(scale);
            break;
        }
        scale -= SCALE_STEP;
    }
}

QFont TextBlock::fontOf(const AssetStore& assets, const TextStyle& style, qreal scale)
{
    QFont font = assets.font(style.font);
    font.setPixelSize(std::max(1, qRound(style.size * EM_PER_LINE * scale)));
    if (style.bold)
        font.setBold(true);
    return font;
}

QRectF TextBlock::extent() const
{
    return lines_.translated(0, top());
}

void TextBlock::draw(QPainter& painter) const
{
    if (!runs_.empty())
        painter.setPen(runs_.front().style.color);
    layout_->draw(&painter, {0, top()});
}

QList<QTextLayout::FormatRange> TextBlock::formatsAt(qreal scale) const
{
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const TextRun& run : runs_) {
        QTextCharFormat format;
        format.setFont(fontOf(assets_, run.style, scale));
        format.setForeground(run.style.color);
        // One longer than the run, so that an ellipsis after it has a format too.
        formats.append({start, static_cast<int>(run.text.size()) + 1, format});
        start += static_cast<int>(run.text.size());
    }
    return formats;
}

bool TextBlock::layOut(qreal scale, int length, bool elide)
{
    const QString text = elide ? text_.left(length) + ELLIPSIS : text_;
    const bool oneLine = style_.fit == TextFit::Shrink;
    QTextOption option(style_.align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(oneLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout_ = std::make_unique<QTextLayout>(text, fontOf(assets_, runs_.empty() ? style_ : runs_[0].style, scale));
    layout_->setTextOption(option);
    if (runs_.size() > 1)
        layout_->setFormats(formatsAt(scale));
    layout_->setCacheEnabled(true);

    lines_ = {};
    shown_ = 0;
    qreal height = 0;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(box_.width());
        line.setPosition({0, height});
        if (height > 0 && height + line.height() > box_.height() + 1)
            break;
        height += std::round(line.height());
        shown_ = line.textStart() + line.textLength();
        lines_ |= line.naturalTextRect();
        if (oneLine)
            break;
    }
    layout_->endLayout();
    return shown_ >= text.size() && (elide || height <= box_.height() * HEIGHT_TOLERANCE + 1);
}

void TextBlock::elide(qreal scale)
{
    if (shown_ >= text_.size())
        return;
    elided_ = true;
    for (int length = shown_ - 1; length >= 0; --length) {
        if (length > 0 && (text_[length - 1].isHighSurrogate() || text_[length - 1].isSpace()))
            continue;
        if (layOut(scale, length, true))
            return;
    }
}

qreal TextBlock::top() const
{
    const qreal spare = box_.height() - lines_.bottom();
    if (style_.align & Qt::AlignVCenter)
        return std::round(spare / 2);
    return style_.align & Qt::AlignBottom ? std::round(spare) : 0;
}
