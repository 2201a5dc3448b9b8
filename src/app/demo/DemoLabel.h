#pragma once
// A text label object for the demo scenes, shared so each scene only says what it shows.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/text/Text.h"

namespace bx {

class World;

// A new object at `at` (canvas units on screen, world units in the world) with a Text label.
Text* AddDemoLabel(World& world, std::string_view name, std::string_view text, Vec2 at,
                   const TextStyle& style, Vec2 pivot, int sortingLayer, DrawSpace space = DrawSpace::Screen);

}  // namespace bx
