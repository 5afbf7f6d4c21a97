/*
 * Asks the asset store for a named picture at the item's size in device pixels.
 */
#include "platform/display/Image.h"

Image::Image(QString name, Fit fit, QColor tint) : name_(std::move(name)), fit_(fit), tint_(tint) {}

void Image::setPicture(const QString& name, QColor tint)
{
    name_ = name;
    tint_ = tint;
    invalidate();
}

void Image::prepare(const QString& name, QSizeF size, Fit fit)
{
    // Scaled and rounded as in render(), so that both ask the store for the same pixel size.
    Inject<AssetStore>()->prepareTexture(name, (size * pixelRatio()).toSize(), fit);
}

QImage Image::render()
{
    return name_.isEmpty() ? QImage() : assets_->getTexture(name_, (size() * pixelRatio()).toSize(), fit_, tint_);
}
