#include "platform/controls/TextColumn.h"

#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextBlock.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

/// Measuring between frames stops after this much of one, so that the frame is not late.
constexpr qint64 MEASURE_BUDGET_NS = 4'000'000;
/// A piece is first cut at a line break or a space in its second half when there is one, so that it begins with a word
/// even when it is laid out before the piece above it.
constexpr qsizetype SHORTEST_PIECE = TextColumn::PIECE_CHARACTERS / 2;
/// Enough of the text around a place to tell whether it parts a character.
constexpr qsizetype CONTEXT = 32;

/// Whether a piece may end before `at` without parting what a reader sees as one character.
bool isCharacterBoundary(QStringView all, qsizetype at)
{
    const qsizetype from = std::max<qsizetype>(0, at - CONTEXT);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, all.mid(from, std::min(all.size(), at + CONTEXT) - from));
    finder.setPosition(at - from);
    return finder.isAtBoundary();
}

/// Where a piece that would end at `end` ends instead: after the last space of its second half, or else between two
/// characters as a reader tells them apart, so that neither a surrogate pair nor a letter and its marks are parted.
qsizetype cutNear(QStringView all, qsizetype start, qsizetype end)
{
    const qsizetype secondHalf = start + SHORTEST_PIECE;
    if (const qsizetype space = all.mid(secondHalf, end - secondHalf).lastIndexOf(u' ');
        space >= 0 && isCharacterBoundary(all, secondHalf + space + 1))
        return secondHalf + space + 1;
    // The start of a piece is a boundary, and the character after the end tells whether the end is one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, all.mid(start, std::min(all.size(), end + 2) - start));
    finder.setPosition(end - start);
    if (const qsizetype at = finder.isAtBoundary() ? end - start : finder.toPreviousBoundary(); at > 0)
        return start + at;
    // A character with more marks than a piece holds stays whole.
    finder = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, all.mid(start));
    finder.setPosition(end - start);
    return start + finder.toNextBoundary();
}

} // namespace

TextColumn::TextColumn(const QString& text, const TextStyle& style, qreal width)
    : text_(text), style_(style.fitted(TextFit::Wrap))
{
    setWidth(width);
    cut();
    placeAll();
}

void TextColumn::cut()
{
    characterWidth_ = QFontMetricsF(TextBlock::fontOf(*assets_, style_)).averageCharWidth();
    const QStringView all(text_);
    for (qsizetype start = 0; start < all.size();) {
        Piece piece{.start = start};
        qsizetype end = std::min(all.size(), start + PIECE_CHARACTERS);
        qsizetype next = end;
        if (end < all.size()) {
            const QStringView secondHalf = all.mid(start + SHORTEST_PIECE, end - start - SHORTEST_PIECE);
            if (const qsizetype lineBreak = secondHalf.lastIndexOf(u'\n'); lineBreak >= 0) {
                end = start + SHORTEST_PIECE + lineBreak;
                next = end + 1;
                piece.endsLine = true;
            } else {
                end = next = cutNear(all, start, end);
            }
        }
        piece.endsLine = piece.endsLine || next >= all.size();
        piece.length = end - start;
        piece.height = guess(piece);
        pieces_.push_back(piece);
        start = next;
    }
    unmeasured_ = pieces_.size();
}

qreal TextColumn::guess(const Piece& piece) const
{
    const QStringView part = QStringView(text_).mid(piece.start, piece.length);
    const qreal lines = std::ceil(static_cast<qreal>(part.size()) * characterWidth_ / std::max(1.0, width())) +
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
    const bool isWider = now.width() != before.width();
    if (isWider && !pieces_.empty()) {
        // Lines break elsewhere at another width, so the pieces are cut anew.
        for (Piece& piece : pieces_)
            if (piece.label)
                piece.label->dispose();
        pieces_.clear();
        cut();
        placeAll();
    }
    if (isWider || now.topLeft() != before.topLeft())
        update();
}

void TextColumn::update()
{
    if (!scroller_ || isDisposed() || pieces_.empty())
        return;
    // Measuring moves the scroller, which calls again.
    const bool ran = showing_.run(
        [this] {
            const QRectF view = scroller_->mapRectToItem(this, scroller_->bounds());
            const qreal reach = view.height() / 2;
            showNear(view.top() - reach, view.bottom() + reach);
        },
        [this] { return scroller_ && !isDisposed(); });
    if (ran && unmeasured_ > 0 && !measuring_.isActive())
        frames->tween(
            measuring_, {.duration = 1ms}, [](qreal) {}, [this] { measureAhead(); });
}

void TextColumn::showNear(qreal top, qreal bottom)
{
    for (std::size_t index = 0; index < pieces_.size(); ++index) {
        Piece& piece = pieces_[index];
        const bool isNear = piece.top < bottom && piece.top + piece.height > top;
        if (!isNear) {
            if (piece.label)
                std::exchange(piece.label, nullptr)->dispose();
            continue;
        }
        if (measure(index))
            return update();
        if (!piece.label) {
            piece.label = place<Label>({0, piece.top, width(), piece.height}, textOf(piece), style_);
        }
    }
}

bool TextColumn::measure(std::size_t index)
{
    Piece& piece = pieces_[index];
    if (piece.measured || !scroller_)
        return false;
    piece.measured = true;
    --unmeasured_;
    const qreal viewTop = scroller_->mapRectToItem(this, scroller_->bounds()).top();
    const auto isAbove = [viewTop](const Piece& some) { return some.top + some.height <= viewTop; };
    Piece* next = piece.endsLine ? nullptr : &pieces_[index + 1];
    const bool isAboveView = isAbove(piece);
    const bool isNextAboveView = next && isAbove(*next);
    const qreal height = piece.height;
    const qreal nextHeight = next ? next->height : 0;

    piece.height = next ? endAtLine(index) : heightOf(textOf(piece));
    // One measured again after its start moved shows its new text.
    if (piece.label)
        piece.label->setText(textOf(piece));
    const qreal change = piece.height - height;
    const qreal nextChange = next ? next->height - nextHeight : 0;
    if (change == 0 && nextChange == 0)
        return false;
    placeAll();
    if (const qreal above = (isAboveView ? change : 0) + (isNextAboveView ? nextChange : 0); above != 0)
        scroller_->shiftBy(above);
    return true;
}

qreal TextColumn::endAtLine(std::size_t index)
{
    Piece& piece = pieces_[index];
    const QString text = textOf(piece);
    const std::vector<TextBlock::Line> lines = TextBlock::wrap(*assets_, text, style_, width());
    // Only a piece within one line, which no screen is wide enough for, keeps its end.
    if (lines.size() < 2)
        return lines.empty() ? 0 : std::ceil(lines.back().bottom);

    // From a line's start, each line but the last breaks as in the whole text, where what it holds and the next word
    // no longer fit; the last goes on in the next piece. It follows no line break, since a piece that holds one in
    // its second half ends there.
    const qsizetype cut = lines.back().start;
    piece.length = cut;
    Piece& next = pieces_[index + 1];
    next.length += next.start - piece.start - cut;
    next.start = piece.start + cut;
    // Laid out from where it began before, its lines are not those of the text.
    if (std::exchange(next.measured, false))
        ++unmeasured_;
    else
        next.height = guess(next);
    return std::ceil(lines[lines.size() - 2].bottom);
}

qreal TextColumn::heightOf(const QString& text) const
{
    const std::vector<TextBlock::Line> lines = TextBlock::wrap(*assets_, text, style_, width());
    return lines.empty() ? 0 : std::ceil(lines.back().bottom);
}

void TextColumn::measureAhead()
{
    if (!scroller_)
        return;
    QElapsedTimer timer;
    timer.start();
    for (std::size_t index = 0; index < pieces_.size() && timer.nsecsElapsed() <= MEASURE_BUDGET_NS; ++index)
        measure(index);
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
