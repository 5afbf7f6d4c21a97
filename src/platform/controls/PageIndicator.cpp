/*
 * Shows the current page in a row of symbols and turns taps into steps of one page. Taps and
 * callers both go through `setSelectedIndex`, but only a tap that changes the page fires
 * `changed`.
 */
#include "platform/controls/PageIndicator.h"

PageIndicator::PageIndicator(int pageCount, PageIndicatorStyle style) : style_(std::move(style))
{
    for (int page = 0; page < pageCount; ++page)
        symbols_.push_back(add<Image>(QString()));
    setSelectedIndex(0);

    touched.listen(listeners, [this, pageCount](const Touch& touch) {
        if (!touch.isTap)
            return;
        const QRectF current = symbols_[selectedIndex_]->frame();
        const qreal x = mapFromScene(touch.position).x();
        // Each comparison counts as 0 or 1: right of the current symbol gives +1, left of it -1,
        // on it 0.
        const int index = selectedIndex_ + (x > current.right()) - (x < current.left());
        if (index == selectedIndex_ || index < 0 || index >= pageCount)
            return;
        setSelectedIndex(index);
        changed.fire(index);
    });
}

void PageIndicator::setSelectedIndex(int index)
{
    selectedIndex_ = index;
    for (int i = 0; i < std::ssize(symbols_); ++i)
        symbols_[i]->setPicture(i == index ? style_.selectedSymbol : style_.normalSymbol);
}

void PageIndicator::layOut()
{
    const qreal side = std::round(style_.symbolSize);
    const qreal pitch = side + style_.gap;
    // Five symbols of 12 with gaps of 4 take 5 * 16 - 4 = 76, as no gap follows the last.
    QRectF slot = centredIn(bounds(), {pitch * std::ssize(symbols_) - style_.gap, side});
    slot.setWidth(side);
    for (Image* symbol : symbols_) {
        symbol->setFrame(slot);
        slot.translate(pitch, 0);
    }
}
