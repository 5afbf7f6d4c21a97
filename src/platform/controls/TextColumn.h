#pragma once

#include "platform/controls/Label.h"
#include "platform/wiring/Rerun.h"

class ScrollContainer;

/// A text of any length, shown whole and as tall as its wrapped lines. It is cut into pieces, of which only those near
/// the view of its scroller are laid out and drawn. The heights of the others are guessed at first and measured a few
/// at a time between frames; a piece measured above the view moves the scroller by what it changed, so that nothing
/// in view jumps. Measuring a piece also moves its end to the start of the line that holds it, so that the pieces
/// break their lines where the whole text would.
class TextColumn : public Sprite {
public:
    /// Each piece is a label of its own, laid out in well under a millisecond.
    static constexpr qsizetype PIECE_CHARACTERS = 1'000;

    TextColumn(const QString& text, const TextStyle& style, qreal width);

    /// Shows the pieces near this scroller's view, and follows it. Until then none is laid out.
    void follow(ScrollContainer& scroller);
    const QString& text() const { return text_; }
    /// Whether every piece has its measured height.
    bool isMeasured() const { return unmeasured_ == 0; }

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    struct Piece {
        qsizetype start;
        qsizetype length = 0;
        /// Whether it ends where a line must: at a line break, which belongs to neither piece, or at the text's end.
        bool endsLine = false;
        qreal top = 0;
        qreal height = 0;
        bool measured = false;
        Label* label = nullptr;
    };

    void cut();
    qreal guess(const Piece& piece) const;
    QString textOf(const Piece& piece) const { return text_.mid(piece.start, piece.length); }
    void update();
    void showNear(qreal top, qreal bottom);
    /// Gives a piece its measured height and its end at a line's start; true if that changed a height.
    bool measure(std::size_t index);
    /// Ends the piece at the start of the line that holds its end, giving the rest of that line to the next piece,
    /// which is measured again if it was; returns the piece's height.
    qreal endAtLine(std::size_t index);
    qreal heightOf(const QString& text) const;
    void measureAhead();
    void placeAll();

    Inject<AssetStore> assets_;
    QString text_;
    TextStyle style_;
    /// What a character takes of a line on average, for the guesses.
    qreal characterWidth_ = 0;
    std::vector<Piece> pieces_;
    std::size_t unmeasured_ = 0;
    ScrollContainer* scroller_ = nullptr;
    Rerun showing_;
    ListenerSet measuring_{&listeners};
};
