#pragma once

#include <string>

namespace portal {

inline constexpr int DEEPEST_ZOOM = 20;

/// A Web Mercator tile as a PNG of 256 x 256 pixels.
std::string drawTile(int zoom, int x, int y);

} // namespace portal
