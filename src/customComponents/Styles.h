#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/TabBar.h"
#include "utils/Metrics.h"

/// The looks that the screens share.
namespace Styles {

/// One left-aligned line at the base size.
TextStyle text(QColor color = Constants::DARK_GREY_TEXT);
/// Wrapped lines from the top.
TextStyle paragraph(QColor color = Constants::DARK_GREY);

/// A white label on the rounded skin in that colour.
ButtonStyle filledButton(QColor color);
/// A centred label with nothing behind it.
ButtonStyle flatButton(QColor color = Constants::DARK_GREY_TEXT);
ButtonStyle iconButton(const QString& icon, qreal iconSize, QColor tint = Constants::BLACK);

/// A white background behind a whole screen.
Quad* addBackground(Sprite& view, QColor color = Constants::WHITE);
/// A thin grey line.
Quad* addDivider(Sprite& parent, qreal x, qreal y, qreal width);
/// A segmented control between the screen's margins.
TabBar* addTabBar(Sprite& parent, qreal y, const QStringList& labels);
/// The band at the bottom of a screen, with the accent glow along its top edge. Its buttons go inside it.
Sprite* addFooter(Sprite& view);

} // namespace Styles
