#pragma once

#include <string>

namespace portal {

/// What a drawn photo shows. The numbers are stored in the database.
enum class Scene { House, Block, Plot, LivingRoom, Kitchen, Bedroom };
inline constexpr int SCENE_COUNT = 6;

/// A JPEG of 1600 x 1200 pixels; the id decides its colours and arrangement.
std::string drawPhoto(Scene scene, long long id);

} // namespace portal
