#include "platform/controls/TextColumn.h"

#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextBlock.h"

#include <QElapsedTimer>
#include <QFontMetricsF>

namespace {

/// Measuring between frames stops after this much of one, so that the frame is not late.
constexpr qint64 MEASURE_BUDGET_NS = 4'000'000;
/// A piece ends at a line break or a space in its second half when there is one, so that few lines are cut.
constexpr qsizetype SHORTEST_PIECE = TextColumn::PIECE_CHARACTERS / 2;

} // namespace

TextColumn::TextColumn(const QString& text, TextStyle style, qreal width)
    : text_(text), style_(std::move(style).fitted(TextFit::Wrap))
{
    setWidth(width);
    cut();
    placeAll();
}

void TextColumn::cut()
{
    const QStringView all(text_);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = std::min(all.size(), start + PIECE_CHARACTERS);
        qsizetype next = end;
        if (end < all.size()) {
            const QStringView window = all.mid(start + SHORTEST_PIECE, end - start - SHORTEST_PIECE);
            if (const qsizetype lineBreak = window.lastIndexOf(u'\n'); lineBreak >= 0) {
                end = start + SHORTEST_PIECE + lineBreak;
                next = end + 1;
            } else if (const qsizetype space = window.lastIndexOf(u' '); space >= 0) {
                end = next = start + SHORTEST_PIECE + space + 1;
            } else if (all[end - 1].isHighSurrogate()) {
                next = --end;
            }
        }
        Piece piece{start, end - start};
        piece.height = guess(piece);
        pieces_.push_back(piece);
        start = next;
    }
    unmeasured_ = pieces_.size();
}

qreal TextColumn::guess(const Piece& piece) const
{
    const QFontMetricsF metrics(TextBlock::fontOf(*assets_, style_));
    const QStringView part = QStringView(text_).mid(piece.start, piece.length);
    const qreal lines =
        std::ceil(static_cast<qreal>(part.size()) * metrics.averageCharWidth() / std::max(1.0, width())) +
        static_cast<qreal>(part.count(u'\n'));
    return std::round(std::max(1.0, lines) * style_.size);
}

void TextColumn::follow(ScrollContainer& scroller)
{
    scroller_ = &scroller;
    scroller.scrolled.listen(listeners, [this] { update(); });
    scroller.disposed.listen(listeners, [this] { scroller_ = nullptr; });
    update();
}

void TextColumn::geometryChange(const QRectF& now, const QRectF& before)
{
    Sprite::geometryChange(now, before);
    if (now.topLeft() != before.topLeft())
        update();
}

void TextColumn::update()
{
    if (!scroller_ || isDisposed() || pieces_.empty())
        return;
    // Measuring moves the scroller, which calls again.
    if (std::exchange(updating_, true)) {
        updateAgain_ = true;
        return;
    }
    do {
        updateAgain_ = false;
        const QRectF view = scroller_->mapRectToItem(this, scroller_->bounds());
        const qreal reach = view.height() / 2;
        showNear(view.top() - reach, view.bottom() + reach);
    } while (updateAgain_ && scroller_ && !isDisposed());
    updating_ = false;
    if (unmeasured_ > 0 && !measuring_.isActive())
        frames->tween(
            measuring_, {.duration = 1ms}, [](qreal) {}, [this] { measureAhead(); });
}

void TextColumn::showNear(qreal top, qreal bottom)
{
    for (Piece& piece : pieces_) {
        const bool isNear = piece.top < bottom && piece.top + piece.height > top;
        if (!isNear) {
            if (piece.label)
                std::exchange(piece.label, nullptr)->dispose();
            continue;
        }
        if (measure(piece))
            return update();
        if (!piece.label) {
            piece.label = place<Label>({0, piece.top, width(), piece.height}, textOf(piece), style_);
        }
    }
}

bool TextColumn::measure(Piece& piece)
{
    if (piece.measured || !scroller_)
        return false;
    piece.measured = true;
    --unmeasured_;
    const qreal height = Label::fittedHeight(*assets_, {{textOf(piece), style_}}, style_, width());
    const qreal change = height - piece.height;
    if (change == 0)
        return false;
    const bool isAbove = piece.top + piece.height <= scroller_->mapRectToItem(this, scroller_->bounds()).top();
    piece.height = height;
    placeAll();
    if (isAbove)
        scroller_->shiftBy(change);
    return true;
}

void TextColumn::measureAhead()
{
    if (!scroller_)
        return;
    QElapsedTimer timer;
    timer.start();
    for (Piece& piece : pieces_) {
        if (timer.nsecsElapsed() > MEASURE_BUDGET_NS)
            break;
        measure(piece);
    }
    update();
}

void TextColumn::placeAll()
{
    qreal top = 0;
    for (Piece& piece : pieces_) {
        piece.top = top;
        if (piece.label)
            piece.label->setFrame({0, top, width(), piece.height});
        top += piece.height;
    }
    setHeight(top);
}
