#pragma once

#include <QColor>
#include <QString>

#include <vector>

/// What a text does when its box is too small. It never draws outside the box.
enum class TextFit {
    /// One line, made smaller and then elided.
    Shrink,
    /// As many lines as the box holds, the last one elided.
    Wrap,
    /// As `Wrap`, but made smaller before anything is cut.
    WrapAndShrink,
};

struct TextStyle {
    /// The height of a line.
    qreal size = 16;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    TextFit fit = TextFit::Shrink;
    /// A font of the asset store; empty for the default one.
    QString font;
    bool bold = false;

    TextStyle sized(qreal value) const { return with(&TextStyle::size, value); }
    TextStyle colored(QColor value) const { return with(&TextStyle::color, value); }
    TextStyle aligned(Qt::Alignment value) const { return with(&TextStyle::align, value); }
    TextStyle centred() const { return aligned(Qt::AlignCenter); }
    TextStyle fitted(TextFit value) const { return with(&TextStyle::fit, value); }
    TextStyle inFont(const QString& value) const { return with(&TextStyle::font, value); }
    TextStyle inBold() const { return with(&TextStyle::bold, true); }

private:
    template <class T>
    TextStyle with(T TextStyle::*member, const T& value) const
    {
        TextStyle style = *this;
        style.*member = value;
        return style;
    }
};

/// A stretch of text in a size, colour and font of its own. This is all the styling there is: no text is ever
/// read as markup.
struct TextRun {
    QString text;
    TextStyle style;
};
using TextRuns = std::vector<TextRun>;
