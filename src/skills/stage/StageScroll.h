#pragma once
// The share of one image that a texture scrolling at `speed` images per second has moved after
// `time` seconds, wrapped to [0, 1): taken in double so that a stage left running for hours
// still scrolls smoothly (a float offset of thousands loses its fraction).
#include <cmath>

inline float ScrollShare(double time, float speed) {
    const double moved = time * static_cast<double>(speed);
    if (!std::isfinite(moved)) return 0;
    return static_cast<float>(moved - std::floor(moved));
}
