#include "platform/display/Image.h"

#include "platform/wiring/UncaughtErrors.h"

Image::Image(QString name, Fit fit, QColor tint) : name_(std::move(name)), fit_(fit), tint_(tint) {}

void Image::setPicture(const QString& name, QColor tint)
{
    name_ = name;
    tint_ = tint;
    polish();
}

void Image::updatePolish()
{
    UncaughtErrors::guard([this] {
        setPixels(name_.isEmpty() ? QImage()
                                  : assets_->getTexture(name_, (size() * pixelRatio()).toSize(), fit_, tint_));
    });
}
