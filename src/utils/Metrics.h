#pragma once

#include "Constants.h"

#include <QRectF>

/// The measures that layouts are written in, taken from the screen when a component is built.
struct Metrics {
    qreal width = Constants::screenWidth();
    qreal height = Constants::screenHeight();
    qreal header = Constants::headerHeight();
    qreal footer = Constants::footerHeight();
    qreal margin = Constants::x_pos();
    qreal font = Constants::font_size();

    /// The screen's width less both margins.
    qreal inner = width - 2 * margin;
    /// A row of a list of choices, or a heading.
    qreal row = (height - 4 * header) / 6;
    /// An input or a tab bar.
    QSizeF field{inner, inner / 9.7};
    /// A button across the screen.
    QSizeF wideButton{inner, inner / 8.2};
    /// One of a pair of buttons.
    QSizeF halfButton{width / 2.36, width / 2.36 / 3.98};
    /// The height of the drum picker's panel.
    qreal drum = 0.75 * header * 4.2;

    QRectF screen{0, 0, width, height};
    QRectF belowHeader{0, header, width, height - header};
};
