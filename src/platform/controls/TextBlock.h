#pragma once

#include "platform/controls/TextStyle.h"

#include <QTextLayout>

#include <memory>

class AssetStore;

/// Text runs broken into lines and fitted into a box.
class TextBlock {
public:
    /// The most characters that a text shows, three times the longest description in use: laying out more would hold
    /// the screen for longer than a frame.
    static constexpr qsizetype MAX_CHARACTERS = 3'000;

    /// `style` gives the alignment and the way of fitting.
    TextBlock(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, QSizeF box);

    static QFont fontOf(const AssetStore& assets, const TextStyle& style, qreal scale = 1);

    struct Line {
        /// The index of its first character.
        int start;
        /// How far its foot is below the top of the first line.
        qreal bottom;
    };
    /// The lines of a text of any length as a block of this style and width breaks them.
    static std::vector<Line> wrap(const AssetStore& assets, const QString& text, const TextStyle& style, qreal width);

    /// The part of the box that the lines take.
    QRectF extent() const;
    bool isElided() const { return elided_; }
    void draw(QPainter& painter) const;

private:
    /// Shows no more than `most` characters.
    TextBlock(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, QSizeF box, qsizetype most);

    /// Lays out the first `length` characters; true if they fit.
    bool layOut(qreal scale, int length, bool elide);
    QList<QTextLayout::FormatRange> formatsAt(qreal scale) const;
    void elide(qreal scale);
    /// Shows the text up to `from` characters at the most, and an ellipsis after.
    void elide(qreal scale, int from);
    qreal top() const;

    const AssetStore& assets_;
    const TextRuns& runs_;
    TextStyle style_;
    QSizeF box_;
    QString text_;
    std::unique_ptr<QTextLayout> layout_;
    QRectF lines_;
    /// Characters in the lines that fit.
    int shown_ = 0;
    bool elided_ = false;
};
