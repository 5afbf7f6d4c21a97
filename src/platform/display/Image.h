#pragma once

#include "platform/display/AssetStore.h"
#include "platform/display/Bitmap.h"

/// A picture of the asset store, rendered for the size at which it is shown.
class Image : public Bitmap {
public:
    explicit Image(QString name, Fit fit = Fit::Contain, QColor tint = {});

    /// An empty name shows nothing.
    void setPicture(const QString& name, QColor tint = {});
    const QString& pictureName() const { return name_; }

protected:
    void layOut() override { polish(); }
    void updatePolish() override;

private:
    Inject<AssetStore> assets_;
    QString name_;
    Fit fit_;
    QColor tint_;
};
