#pragma once

#include "platform/controls/Label.h"
#include "platform/controls/Stack.h"
#include "platform/display/Image.h"

namespace TogglePanelEventType {

inline constexpr EventType<> EXPAND_START{"expandStart"};
inline constexpr EventType<> EXPAND_COMPLETE{"expandComplete"};
inline constexpr EventType<> COLLAPSE_START{"collapseStart"};
inline constexpr EventType<> COLLAPSE_COMPLETE{"collapseComplete"};

} // namespace TogglePanelEventType

/// A header across the screen above a body that opens and closes. It starts closed.
class TogglePanel : public Sprite {
public:
    static constexpr auto HEADER_NAME = "accordionItemHeader";
    static constexpr Duration TWEEN_DURATION = 500ms;
    static constexpr QEasingCurve::Type TWEEN_EASE = QEasingCurve::OutCubic;

    struct HeaderProperties {
        QString label;
        /// An optional icon before the label.
        QString defaultIcon;
        bool isEnabled = true;
    };

    explicit TogglePanel(const HeaderProperties& headerProperties);

    bool isSelected() const { return selected_; }
    const Label& title() const { return *title_; }
    void toggle() { selected_ ? collapse() : expand(); }
    void expand(bool withAnim = true);
    void collapse(bool withAnim = true);
    void resizeViewport(
        qreal viewportHeight, bool withAnim = true, const Action& onComplete = [] {});

    Sprite* const header;
    /// The body's content: add to it before the panel opens.
    Stack* const content;
    Duration tweenDuration = TWEEN_DURATION;
    QEasingCurve::Type tweenEase = TWEEN_EASE;

    /// The header was tapped. The panel leaves it to its accordion to open it.
    Signal<> changed;

private:
    void setSelected(bool selected, bool withAnim);
    QColor titleColor() const;

    Sprite* body_;
    Image* stateIcon_;
    Label* title_;
    bool selected_ = false;
    ListenerSet resizing_{&listeners};
};
