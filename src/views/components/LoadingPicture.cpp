#include "views/components/LoadingPicture.h"

#include "platform/device/Devices.h"
#include "platform/display/Image.h"
#include "utils/LoaderAssets.h"
#include "utils/Metrics.h"

namespace {
constexpr qreal WIDTH_PER_HEIGHT = 0.75;
}

LoadingPicture::LoadingPicture() : Quad(Constants::LIGHT_GREY_HEADER_BG)
{
    const Metrics m;
    setFrame(m.screen);
    // As tall as the screen: cut at the sides on a narrow one, with margins on a wide one.
    const QSizeF shown(std::min(m.width, WIDTH_PER_HEIGHT * m.height), m.height);
    const QString name = LoaderAssets::loadingPicture(Inject<Devices>()->manufacturer);
    place<Image>(centredIn(m.screen, shown), name, Fit::Cover);
    disposed.listen(listeners, [name] { Inject<AssetStore>()->releaseTextures(name); });
}
