/*
 * Gives each panel one row of the list, and reports what it needs beyond that as the extra of its
 * index. Which panel is open is kept in `selected_`, apart from the panels, since these come and
 * go: `build` reads it and `headerTapped` changes it.
 */
#include "customComponents/PanelList.h"

#include "customComponents/Styles.h"

PanelList::PanelList(PanelFactory factory, Duration tweenDuration)
    : VirtualList(Qt::Vertical, Metrics().row, [this](int index) { return build(index); }),
      factory_(std::move(factory)), tweenDuration_(tweenDuration)
{
}

std::unique_ptr<Sprite> PanelList::build(int index)
{
    std::unique_ptr<TogglePanel> panel = factory_(index);
    panel->tweenDuration = tweenDuration_;
    if (index == selected_)
        panel->expand(false);
    // A panel dropped while it moved left its length half-way.
    setExtra(index, extraOf(*panel));
    panel->changed.listen(panel->listeners, [this, index] { headerTapped(index); });
    followHeight(*panel, index);
    return panel;
}

qreal PanelList::extraOf(const TogglePanel& panel) const
{
    // With a pitch of 50, a panel 180.4 high has an extra of 130, and a closed one of 50 has none.
    return std::max(0.0, std::round(panel.height() - pitch()));
}

void PanelList::followHeight(TogglePanel& panel, int index)
{
    connect(&panel, &QQuickItem::heightChanged, &panel, [this, &panel, index] {
        // A disposed panel no longer speaks for its index, which may have a new panel by then.
        if (!panel.isDisposed())
            setExtra(index, extraOf(panel));
    });
}

void PanelList::headerTapped(int index)
{
    // Cleared first, so that a tap on the open panel only toggles it shut and leaves -1. If 2 is
    // open and 5 is tapped, 2 collapses, or just loses its extra if it is not built, and 5 is
    // selected.
    const int open = std::exchange(selected_, -1);
    if (open >= 0 && open != index) {
        if (TogglePanel* panel = panelAt(open))
            panel->collapse();
        else
            setExtra(open, 0);
    }
    TogglePanel* panel = panelAt(index);
    panel->toggle();
    if (panel->isSelected()) {
        selected_ = index;
        changed.fire();
    }
}
