/*
 * Creates text objects for the demo scenes. The two styled helpers only fill in a TextStyle and a
 * sorting layer, then hand over to AddDemoLabel, which makes the object and its Text. The returned
 * pointer belongs to the world's new object, so callers may change the text later but must not
 * delete it.
 */
#include "app/demo/DemoLabel.h"

#include <string>

#include "platform/core/World.h"

namespace bx {

Text* AddDemoLabel(World& world, std::string_view name, std::string_view text, Vec2 at,
                   const TextStyle& style, Vec2 pivot, int sortingLayer, DrawSpace space) {
    GameObject* o = world.CreateObject(std::string(name));
    o->SetPosition({at.x, at.y, 0});
    auto* t = o->AddComponent<Text>();
    t->space = space;
    t->pivot = pivot;
    t->SetStyle(style);
    t->SetText(text);
    t->sortingLayer = sortingLayer;
    return t;
}

Text* AddAlignedDemoLabel(World& world, std::string_view text, Vec2 at, float size, Color color,
                          TextAlign align, bool bold) {
    TextStyle style;
    style.size = size;
    style.color = color;
    style.bold = bold;
    style.align = align;
    style.wrap = false;
    // The pivot matches the alignment: a right-aligned label at x 1210 ends there and grows to the
    // left, whatever its length.
    const Vec2 pivot{align == TextAlign::Left ? 0.0f : (align == TextAlign::Right ? 1.0f : 0.5f), 0.5f};
    return AddDemoLabel(world, "Label", text, at, style, pivot, 20);
}

Text* AddOutlinedDemoLabel(World& world, std::string_view name, std::string_view text, Vec2 at, float size,
                           Color color, Vec2 pivot, bool bold) {
    TextStyle style;
    style.size = size;
    style.color = color;
    style.bold = bold;
    style.outline = 2;
    style.outlineColor = {0, 0, 0, 0.8f};
    style.wrap = false;
    // Layer 100 puts these in front of the aligned labels, which use 20.
    return AddDemoLabel(world, name, text, at, style, pivot, 100);
}

}  // namespace bx
