#pragma once

#include "platform/controls/VirtualList.h"

/// The look of one row of a `List`.
class ListRow : public Sprite {
public:
    virtual void setSelected(bool selected) = 0;
};

/// A vertical list of texts of which a tap selects one.
class List : public VirtualList {
public:
    struct Skin {
        qreal rowHeight;
        std::function<std::unique_ptr<ListRow>(const QString& label)> makeRow;
    };

    explicit List(const Skin& skin);

    /// Clears the selection.
    void setLabels(const QStringList& labels);
    const QStringList& labels() const { return labels_; }

    /// -1 for none.
    int selectedIndex() const { return selectedIndex_; }
    QString selectedLabel() const { return labels_.value(selectedIndex_); }
    /// An index outside the rows is no selection. Fires nothing.
    void setSelectedIndex(int index);
    /// Brings the selected row, if any, to the middle.
    void scrollToSelection(Duration duration);

    /// A tap selected another row.
    Signal<int> changed;
    /// A row was tapped, whether it was selected already or not.
    Signal<int> rowTapped;

private:
    std::unique_ptr<Sprite> makeRow(const Skin& skin, int index);

    QStringList labels_;
    int selectedIndex_ = -1;
};
