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
// A screen label on one line, its pivot on the side it is aligned to (size in canvas units).
Text* AddAlignedDemoLabel(World& world, std::string_view text, Vec2 at, float size, Color color,
                          TextAlign align, bool bold = false);
// A screen label on one line with a dark outline, in front of the scene (size in canvas units).
Text* AddOutlinedDemoLabel(World& world, std::string_view name, std::string_view text, Vec2 at, float size,
                           Color color, Vec2 pivot = {0, 0}, bool bold = false);

}  // namespace bx
