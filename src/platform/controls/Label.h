#pragma once

#include "platform/controls/TextStyle.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Bitmap.h"

/// A text in a box. It takes no touches.
class Label : public RenderedBitmap {
public:
    Label(const QString& text, TextStyle style);

    void setText(const QString& text);
    void setRuns(TextRuns runs);
    QString text() const;
    /// Restyles the whole text.
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }

    /// The width of the text when nothing confines it.
    qreal naturalWidth() const;
    /// Takes the height that the text needs at the present width.
    void fitHeight();
    /// The height that `fitHeight` would take, without a label.
    static qreal fittedHeight(const AssetStore& assets, const TextRuns& runs, const TextStyle& style, qreal width);
    bool isElided() const;

    QString accessibleName() const override { return text(); }

protected:
    QRectF target() const override { return ink_; }
    QImage render() override;

private:
    Inject<AssetStore> assets_;
    TextStyle style_;
    TextRuns runs_;
    QRectF ink_;
};
