#pragma once
// A headless world with the widget components registered and helpers that build widgets and
// press them through the shared pointer router, as the window loop would.
#include "platform/input/Pointer.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Widgets.h"
#include "support/WorldFixture.h"

namespace bx::test {

class UiFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterWidgetComponents(ComponentRegistry::Shared());
    }

    Canvas* MakeCanvas(int layer = UiLayer::Menus, int order = 0) {
        GameObject* o = world().CreateObject("Canvas");
        auto* canvas = o->AddComponent<Canvas>();
        canvas->SetSorting(layer, order);
        return canvas;
    }

    // An object under parent pinned by its top-left corner at (x, y) of the parent, w by h.
    GameObject* MakeRect(GameObject* parent, const char* name, float x, float y, float w, float h) {
        GameObject* o = world().CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchored({0, 0}, {x, y}, {w, h}, {0, 0});
        return o;
    }
    GameObject* MakeRect(Component* parent, const char* name, float x, float y, float w, float h) {
        return MakeRect(&parent->gameObject(), name, x, y, w, h);
    }

    // A button with an image, counting its events.
    struct Counted {
        Button* button = nullptr;
        int clicks = 0, downs = 0, ups = 0;
    };
    Counted* MakeButton(GameObject* parent, float x, float y, float w = 200, float h = 60) {
        auto counted = std::make_unique<Counted>();
        GameObject* o = MakeRect(parent, "Button", x, y, w, h);
        o->AddComponent<Image>();
        counted->button = o->AddComponent<Button>();
        Counted* c = counted.get();
        c->button->onClick.Add([c] { ++c->clicks; });
        c->button->onDown.Add([c] { ++c->downs; });
        c->button->onUp.Add([c] { ++c->ups; });
        counted_.push_back(std::move(counted));
        return c;
    }

    bool Pointer(PointerPhase phase, Vec2 p, int64_t id = -1) {
        return PointerRouter::Shared().Dispatch(PointerEvent{id, phase, p, id != -1});
    }
    bool Down(Vec2 p, int64_t id = -1) { return Pointer(PointerPhase::Down, p, id); }
    bool Move(Vec2 p, int64_t id = -1) { return Pointer(PointerPhase::Move, p, id); }
    bool Up(Vec2 p, int64_t id = -1) { return Pointer(PointerPhase::Up, p, id); }
    void Tap(Vec2 p, int64_t id = -1) {
        Down(p, id);
        Up(p, id);
    }

private:
    std::vector<std::unique_ptr<Counted>> counted_;
};

}  // namespace bx::test
