#pragma once
// A component that draws something each frame: the renderer asks every active Drawable to add
// its triangles to the frame's DrawList. Drawing only reads state; it changes nothing.
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace bx {

class Drawable : public Component {
public:
    Drawable() { SetDrawRole(DrawRole::Drawable); }
    int sortingLayer = 0;  // lower draws first
    int orderInLayer = 0;

    virtual void Draw(DrawList& list) = 0;
};

}  // namespace bx
