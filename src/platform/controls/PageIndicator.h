#pragma once

#include "platform/display/Image.h"

struct PageIndicatorStyle {
    QString normalSymbol;
    QString selectedSymbol;
    qreal symbolSize = 12;
    qreal gap = 4;
};

/// One symbol per page, centred. A tap on either side of the current one steps a page that way.
class PageIndicator : public Sprite {
public:
    PageIndicator(int pageCount, PageIndicatorStyle style);

    int selectedIndex() const { return selectedIndex_; }
    /// Does not fire `changed`.
    void setSelectedIndex(int index);

    Signal<int> changed;

protected:
    void layOut() override;

private:
    PageIndicatorStyle style_;
    std::vector<Image*> symbols_;
    int selectedIndex_ = 0;
};
