/*
 * Keeps one viewport size and works the metrics out from it on each call, so they make sense only
 * after setViewport has run.
 */
#include "Constants.h"

namespace {
QSize viewport;
}

void Constants::setViewport(QSize size)
{
    viewport = size;
}

qreal Constants::screenWidth()
{
    return viewport.width();
}

qreal Constants::screenHeight()
{
    return viewport.height();
}

int Constants::font_size()
{
    // 799 gives 799 / 25 = 31, but 800 gives 800 / 30 = 26.
    const int height = viewport.height();
    if (height < 500)
        return height / 22;
    return height < 800 ? height / 25 : height / 30;
}

int Constants::x_pos()
{
    return viewport.width() / 20;
}

LocaleManager& Constants::locales()
{
    static LocaleManager manager;
    return manager;
}
