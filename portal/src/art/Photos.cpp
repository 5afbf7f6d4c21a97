/*
 * Draws the photo for a scene and an id as a JPEG, and keeps recently used ones in a cache that
 * all threads share.
 */
#include "art/Photos.h"

#include "art/Scenes.h"

#include <QCache>

#include <array>
#include <mutex>

namespace portal {
namespace {

constexpr int PIXELS_PER_UNIT = 4;
constexpr int JPEG_QUALITY = 85;
constexpr int CACHED_PHOTOS = 64;

std::string render(Scene scene, long long id)
{
    // The order must match the numbers in Scene, which index this array; at() throws for a number
    // outside it.
    constexpr std::array<void (*)(Canvas&, Dice&), SCENE_COUNT> PAINTERS{drawHouse,      drawBlock,   drawPlot,
                                                                         drawLivingRoom, drawKitchen, drawBedroom};
    Canvas canvas({SCENE_WIDTH, SCENE_HEIGHT}, PIXELS_PER_UNIT);
    Dice dice(id);
    if (dice.percent(50)) {
        // Mirrors the scene: x becomes 400 - x, so 30 lands at 370.
        canvas.painter.translate(SCENE_WIDTH, 0);
        canvas.painter.scale(-1, 1);
    }
    PAINTERS.at(static_cast<size_t>(scene))(canvas, dice);
    return canvas.encode("JPEG", JPEG_QUALITY);
}

} // namespace

std::string drawPhoto(Scene scene, long long id)
{
    static std::mutex mutex;
    static QCache<long long, std::string> cache(CACHED_PHOTOS);
    // Each pair gets its own key: id 7 with Kitchen (4) gives 7 * 6 + 4 = 46.
    const long long key = id * SCENE_COUNT + static_cast<int>(scene);

    std::unique_lock lock(mutex);
    if (const std::string* cached = cache.object(key))
        return *cached;
    // Other threads can use the cache while this one draws. Two may then draw the same photo, and
    // the later insert replaces the earlier one.
    lock.unlock();
    std::string jpeg = render(scene, id);
    lock.lock();
    // The cache owns this copy and may delete it on a later insert, so callers get a string of
    // their own.
    cache.insert(key, new std::string(jpeg));
    return jpeg;
}

} // namespace portal
