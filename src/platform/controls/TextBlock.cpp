#include "platform/controls/TextBlock.h"

#include "platform/display/AssetStore.h"

#include <QPainter>

#include <optional>

namespace {

constexpr qreal EM_PER_LINE = 0.86;
constexpr qreal MIN_SCALE = 0.6;
constexpr qreal SCALE_STEP = 0.05;
/// A line may overhang its box by its own leading without losing a stroke.
constexpr qreal HEIGHT_TOLERANCE = 1.1;
/// No letter of the fonts in use is narrower than this, a space included.
constexpr qreal NARROWEST_EM = 0.2;
constexpr QChar ELLIPSIS = u'…';

/// The most characters that the box could show, at the smallest size that the style allows: laying out a text costs
/// time for each of its characters, shown or not, and a text of the portal may be of any length.
qsizetype capacity(const TextRuns& runs, const TextStyle& style, QSizeF box)
{
    qreal size = style.size;
    for (const TextRun& run : runs)
        size = std::min(size, run.style.size);
    const qreal line = std::max(1.0, size * (style.fit == TextFit::Wrap ? 1 : MIN_SCALE));
    const qreal lines = style.fit == TextFit::Shrink ? 1 : std::floor(box.height() / line) + 1;
    const qreal perLine = std::floor(box.width() / (NARROWEST_EM * EM_PER_LINE * line)) + 1;
    return static_cast<qsizetype>(std::min<qreal>(TextBlock::MAX_CHARACTERS, std::max(0.0, lines * perLine)));
}

} // namespace

TextBlock::TextBlock(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, QSizeF box)
    : TextBlock(assets, runs, style, box, capacity(runs, style, box))
{
}

TextBlock::TextBlock(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, QSizeF box, qsizetype most)
    : assets_(assets), runs_(runs), style_(style), box_(box)
{
    qsizetype whole = 0;
    for (const TextRun& run : runs) {
        text_ += QStringView(run.text).left(most - text_.size());
        whole += run.text.size();
    }
    // A text cut short ends in an ellipsis, as one that does not fit does.
    const bool isCut = whole > text_.size();
    text_.replace('\r', QChar(0x200B));
    text_.replace('\n', style.fit == TextFit::Shrink ? QChar::Space : QChar::LineSeparator);

    const auto length = static_cast<int>(text_.size());
    if (layOut(1, length, false)) {
        if (isCut)
            elide(1, length);
        return;
    }
    if (style.fit == TextFit::Wrap) {
        elide(1);
        return;
    }
    // The largest step that fits, found by halving, since a smaller size never fits worse: each try lays out the
    // whole text.
    const auto scaleAt = [](int step) { return 1 - step * SCALE_STEP; };
    const int steps = qRound((1 - MIN_SCALE) / SCALE_STEP);
    int first = 1;
    int last = steps;
    std::optional<int> fitting;
    int tried = 0;
    while (first <= last) {
        tried = (first + last) / 2;
        if (layOut(scaleAt(tried), length, false)) {
            fitting = tried;
            last = tried - 1;
        } else {
            first = tried + 1;
        }
    }
    if (!fitting)
        elide(scaleAt(steps));
    else if (isCut)
        elide(scaleAt(*fitting), length);
    else if (tried != *fitting)
        layOut(scaleAt(*fitting), length, false);
}

QFont TextBlock::fontOf(const AssetStore& assets, const TextStyle& style, qreal scale)
{
    QFont font = assets.font(style.font);
    font.setPixelSize(std::max(1, qRound(style.size * EM_PER_LINE * scale)));
    if (style.bold)
        font.setBold(true);
    return font;
}

std::vector<TextBlock::Line> TextBlock::wrap(const AssetStore& assets, const QString& text, const TextStyle& style,
                                             qreal width)
{
    // A box that no text fills, so that every line is laid out as a block as high as the text lays it out.
    constexpr qreal UNBOUNDED = 1e9;
    const TextRuns runs{{text, style}};
    const TextBlock block(assets, runs, style.fitted(TextFit::Wrap), {width, UNBOUNDED}, text.size());
    std::vector<Line> lines;
    for (int i = 0; i < block.layout_->lineCount(); ++i) {
        const QTextLine line = block.layout_->lineAt(i);
        lines.push_back({line.textStart(), line.y() + line.height()});
    }
    return lines;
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
    if (shown_ < text_.size())
        elide(scale, shown_ - 1);
}

void TextBlock::elide(qreal scale, int from)
{
    elided_ = true;
    for (int length = from; length >= 0; --length) {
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
