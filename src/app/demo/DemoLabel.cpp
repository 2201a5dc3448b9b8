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

}  // namespace bx
