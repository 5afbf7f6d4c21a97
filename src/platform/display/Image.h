#pragma once

#include "platform/display/AssetStore.h"
#include "platform/display/Bitmap.h"

/// A picture of the asset store, rendered for the size at which it is shown.
class Image : public RenderedBitmap {
public:
    explicit Image(QString name, Fit fit = Fit::Contain, QColor tint = {});

    /// Starts rendering a large picture that is soon to be shown at that size.
    static void prepare(const QString& name, QSizeF size, Fit fit);

    /// An empty name shows nothing.
    void setPicture(const QString& name, QColor tint = {});
    const QString& pictureName() const { return name_; }

protected:
    QImage render() override;

private:
    Inject<AssetStore> assets_;
    QString name_;
    Fit fit_;
    QColor tint_;
};
