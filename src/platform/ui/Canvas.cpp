/*
 * Flattens a tree of game objects into a list of widgets, then uses that one list to draw, to
 * hit-test and to route presses. Visit walks the tree with the parent's rect, placement and
 * inherited state and fills order_ and after_; Draw reads them from first to last, HitTest from
 * last to first. OnPointer ties a press to its widgets through a capture that lasts until the
 * release. Since order_ is only as fresh as the last Layout, a press and a wheel step lay out
 * again before they hit-test.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace bx {

namespace {

// Canvases alive and enabled, for the wheel (the pointer router keeps its own list).
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Sorting order of a canvas's ordinary widgets and of its popup: the popup draws over every
// widget of the canvas and under the next canvas of the same layer.
int BaseOrder(int orderInLayer) {
    // The factor leaves room between canvases for the popup's order + 1: orderInLayer 2 gives 8
    // for widgets and 9 for the popup, and the next canvas starts at 12.
    return orderInLayer * 4;
}

}  // namespace

Canvas::Canvas() {
    SetUiRole(UiRole::Canvas);
    sortingLayer = UiLayer::Menus;
    order_.reserve(64);
    captures_.reserve(4);
}

Canvas::~Canvas() {
    // A canvas destroyed without being disabled (a world torn down) must still leave the router.
    if (registered_) {
        PointerRouter::Shared().Remove(this);
        std::erase(LiveCanvases(), this);
    }
}

// The smaller ratio wins so that both sides fit: a 1000x1000 reference gives min(1.28, 0.72) =
// 0.72. A size that is not positive gives 1 instead of a division by zero.
float Canvas::scaleFactor() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    return std::min(1280.0f / referenceSize.x, 720.0f / referenceSize.y);
}

void Canvas::OnEnable() {
    if (!registered_) {
        PointerRouter::Shared().Add(this);
        LiveCanvases().push_back(this);
        registered_ = true;
    }
}

void Canvas::OnDisable() {
    // Presses are cancelled first, while the widgets still point to this canvas and order_ still
    // lists them.
    CancelAll();
    for (Widget* w : order_) w->canvas_ = nullptr;
    order_.clear();
    after_.clear();
    popup_ = nullptr;
    if (registered_) {
        PointerRouter::Shared().Remove(this);
        std::erase(LiveCanvases(), this);
        registered_ = false;
    }
}

void Canvas::LateUpdate() {
    Layout();
}

// The layer outweighs the order only while orders stay well below 1000: layer 1 with order 1000
// ties with layer 2 at order 0.
int Canvas::PointerPriority() const {
    return sortingLayer * 1000 + orderInLayer;
}

void Canvas::Layout() {
    order_.clear();
    after_.clear();
    // For a 1000x1000 reference the scale is 0.72 and the content 720 wide, so the offset is (1280
    // - 720) / 2 = 280 across and 0 down.
    float s = scaleFactor();
    // Centre a reference of another aspect in the 1280x720 canvas.
    Vec2 offset{(1280 - referenceSize.x * s) * 0.5f, (720 - referenceSize.y * s) * 0.5f};
    Visit(&gameObject(), UiRect{0, 0, referenceSize.x, referenceSize.y}, Frame{s, offset}, UiTreeState{},
          true);
    if (popup_ && !Alive(popup_)) popup_ = nullptr;
}

// Handles one object, then its children, so parents come before their subtree in order_. The tree
// state is passed by value: what a widget changes in it reaches its own object and descendants,
// but not siblings. An inactive object drops out with its whole subtree.
void Canvas::Visit(GameObject* object, const UiRect& parentLayout, const Frame& frame, UiTreeState tree,
                   bool root) {
    if (!object->activeSelf()) return;
    RectTransform* rt = nullptr;
    size_t firstWidget = order_.size();
    for (auto& c : object->components()) {
        Component* component = c.get();
        if (component->destroyed()) continue;
        // By role, not by type test: this runs for every component of the tree every frame.
        switch (component->uiRole()) {
            case UiRole::Canvas:
                if (!root && component->enabled()) {
                    // Widgets listed ahead of the nested canvas on this same object were already
                    // pushed; cutting back to firstWidget removes them, whatever the component
                    // order.
                    order_.resize(firstWidget);  // a nested canvas draws its own subtree
                    return;
                }
                break;
            case UiRole::RectTransform:
                if (!rt) rt = static_cast<RectTransform*>(component);
                break;
            case UiRole::Widget:
                if (component->enabled()) order_.push_back(static_cast<Widget*>(component));
                break;
            case UiRole::None:
                break;
        }
    }

    // An object without a RectTransform passes its parent's rect on unchanged, so it can group
    // children without affecting their layout.
    UiRect layout = rt ? rt->Compute(parentLayout) : parentLayout;
    // The object's own position moves it, its scale scales it about its pivot (canvas units).
    Frame here = frame;
    if (!root) {
        Vec3 lp = object->localPosition();
        Vec3 ls = object->localScale();
        Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        Vec2 p{layout.x + layout.w * pivot.x + lp.x, layout.y + layout.h * pivot.y + lp.y};
        // screen = frame(p + (q + lp - p) * k) for a point q of this subtree.
        float k = ls.x;
        // Only the x scale counts. Under a frame of scale 1 and offset 0, a rect at (100, 100)
        // sized 200x100 with a centred pivot, moved by (10, 0) and scaled by 2, has p = (210, 150)
        // and offset (-190, -150). Its screen rect starts at (10, 50) and measures 400x200,
        // centred on p.
        here.scale = frame.scale * k;
        here.offset = frame.offset + Vec2{p.x * (1 - k) + lp.x * k, p.y * (1 - k) + lp.y * k} * frame.scale;
    }
    UiRect screen{here.offset.x + layout.x * here.scale, here.offset.y + layout.y * here.scale,
                  layout.w * here.scale, layout.h * here.scale};
    if (here.scale < 0) {  // a mirrored scale still gives a rect with positive size
        screen = {screen.x + screen.w, screen.y + screen.h, -screen.w, -screen.h};
    }
    if (rt) {
        rt->layoutRect_ = layout;
        rt->screenRect_ = screen;
    }

    // Each widget of the object adds its effect before the next loop stores the result, so they
    // all get the same combined state regardless of component order.
    for (size_t i = firstWidget; i < order_.size(); ++i) order_[i]->ApplyToSubtree(tree, screen);
    for (size_t i = firstWidget; i < order_.size(); ++i) {
        Widget* w = order_[i];
        w->rect_ = screen;
        w->scale_ = here.scale;
        w->tree_ = tree;
        w->canvas_ = this;
    }
    // Runs before the children are visited, so that any placement set here counts in this same
    // pass.
    for (size_t i = firstWidget; i < order_.size(); ++i) order_[i]->ArrangeChildren(layout);
    size_t lastWidget = order_.size();

    for (GameObject* child : object->children()) Visit(child, layout, here, tree, false);

    // By now order_ ends with the last descendant: a widget at index 3 with descendants at 4 to 6
    // gets position 7. Inner objects push before outer ones, which leaves after_ sorted by
    // position as Draw expects.
    for (size_t i = firstWidget; i < lastWidget; ++i) {
        if (order_[i]->DrawsAfterChildren()) after_.push_back({order_.size(), order_[i]});
    }
}

void Canvas::DrawEntry(DrawList& list, Widget* w, int order, Pass pass) const {
    if (w->tree_.culled || w->tree_.alpha <= 0) return;
    UiDrawContext context;
    context.rect = w->rect_;
    context.scale = w->scale_;
    context.tree = w->tree_;
    context.state.space = DrawSpace::Screen;
    context.state.layer = sortingLayer;
    context.state.order = order;
    context.state.greyscale = w->tree_.greyscale;
    context.state.clip = w->tree_.clip;
    switch (pass) {
        case Pass::Widget:
            w->DrawWidget(list, context);
            break;
        case Pass::AfterChildren:
            w->DrawAfterChildren(list, context);
            break;
        case Pass::Popup:
            // Over everything, so not cut by the list it was opened from.
            context.state.clip = {};
            context.tree.clip = {};
            w->DrawPopup(list, context);
            break;
    }
}

void Canvas::Draw(DrawList& list) {
    int order = BaseOrder(orderInLayer);
    size_t next = 0;
    // Runs one step past the last widget, because an entry whose subtree ends the list has a
    // position equal to order_.size().
    for (size_t i = 0; i <= order_.size(); ++i) {
        while (next < after_.size() && after_[next].position == i)
            DrawEntry(list, after_[next++].widget, order, Pass::AfterChildren);
        if (i < order_.size()) DrawEntry(list, order_[i], order, Pass::Widget);
    }
    if (popup_) DrawEntry(list, popup_, order + 1, Pass::Popup);
}

bool Canvas::InsideWidget(const Widget* w, Vec2 p) const {
    return !w->tree_.culled && w->rect_.Contains(p) && ClipContains(w->tree_.clip, p);
}

// Walks backwards because the widget drawn last is on top. A widget that handles no presses can
// still be returned, and so covers what lies below it.
Widget* Canvas::HitTest(Vec2 point) const {
    for (size_t i = order_.size(); i-- > 0;) {
        Widget* w = order_[i];
        if (!w->raycastTarget || !w->tree_.blocksRaycasts || w->tree_.alpha <= 0) continue;
        if (InsideWidget(w, point)) return w;
    }
    return nullptr;
}

// Climbs from the hit widget to the canvas's own object, so a press on a label inside a button
// finds the button. Interactability is not tested here: the caller drops a handler that is not
// interactable rather than looking for another further up.
Widget* Canvas::FindHandler(Widget* target, bool drag) const {
    for (GameObject* o = &target->gameObject(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->enabled() || w->destroyed()) continue;
            if (drag ? w->HandlesDrag() : w->HandlesPointer()) return w;
        }
        if (o == &gameObject()) break;
    }
    return nullptr;
}

// The pointer is only compared until it turns up in order_, and dereferenced after that. A widget
// that left the last layout therefore counts as gone.
bool Canvas::Alive(const Widget* widget) const {
    return widget && std::find(order_.begin(), order_.end(), widget) != order_.end() &&
           widget->isActiveAndEnabled();
}

// The result points into captures_, so adding or erasing a capture invalidates it.
Canvas::Capture* Canvas::FindCapture(int64_t id) {
    for (Capture& c : captures_) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

void Canvas::ForgetWidget(Widget* widget) {
    for (Capture& c : captures_) {
        if (c.pressed == widget) {
            // Cleared before the cancel call, so a handler that leads back here does not cancel
            // twice. The capture itself stays, and the rest of the press is still taken.
            c.pressed = nullptr;
            widget->OnPointerCancel();
        }
        if (c.dragger == widget) c.dragger = nullptr;
    }
    if (popup_ == widget) popup_ = nullptr;
    std::erase(order_, widget);
    std::erase_if(after_, [widget](const AfterEntry& e) { return e.widget == widget; });
    widget->canvas_ = nullptr;
}

// A widget that is both pressed and dragging gets both calls. The end of the drag is reported as a
// Cancel event at the last known position.
void Canvas::CancelAll() {
    for (Capture& c : captures_) {
        if (c.pressed) c.pressed->OnPointerCancel();
        if (c.dragging && c.dragger)
            c.dragger->OnEndDrag(PointerEvent{c.id, PointerPhase::Cancel, c.last, false});
    }
    captures_.clear();
}

void Canvas::SetPopup(Widget* popup) {
    popup_ = popup;
    // A popup opened or closed in the middle of a press does not inherit that press.
    for (Capture& c : captures_) c.popup = false;
}

bool Canvas::OnPointer(const PointerEvent& event) {
    if (!isActiveAndEnabled()) return false;
    Capture* capture = FindCapture(event.id);
    switch (event.phase) {
        case PointerPhase::Down: {
            if (capture) {  // a lost release: end the old press first
                if (capture->pressed) capture->pressed->OnPointerCancel();
                std::erase_if(captures_, [&](const Capture& c) { return c.id == event.id; });
            }
            // The tree may have changed since the last frame, and the hit test needs current
            // rects.
            Layout();
            if (popup_) {
                popup_->OnPointerDown(event);
                captures_.push_back(
                    {event.id, nullptr, nullptr, event.position, event.position, false, true});
                return true;
            }
            Widget* target = HitTest(event.position);
            if (!target) return false;
            Capture c{event.id, FindHandler(target, false), FindHandler(target, true), event.position,
                      event.position};
            if (c.pressed && !c.pressed->interactableInTree()) c.pressed = nullptr;  // blocks, does nothing
            if (c.dragger && !c.dragger->interactableInTree()) c.dragger = nullptr;
            // Stored before the handler runs, so that a ForgetWidget, CancelAll or SetPopup
            // reached from it finds this press.
            captures_.push_back(c);
            if (c.pressed) c.pressed->OnPointerDown(event);
            return true;
        }
        case PointerPhase::Move: {
            if (!capture) return false;
            Vec2 delta = event.position - capture->last;
            capture->last = event.position;
            if (capture->popup) {
                if (popup_) popup_->OnPointerMove(event, true);
                return true;
            }
            // A widget that has gone or been switched off since the press gets no more calls, but
            // its moves are still taken.
            if (capture->pressed && !Alive(capture->pressed)) capture->pressed = nullptr;
            if (capture->dragger && !Alive(capture->dragger)) capture->dragger = nullptr;
            if (capture->dragging) {
                if (capture->dragger) capture->dragger->OnDrag(event, delta);
            } else if (capture->dragger && Distance(event.position, capture->start) > dragThreshold) {
                if (capture->pressed && capture->pressed != capture->dragger) {
                    capture->pressed->OnPointerCancel();
                    capture->pressed = nullptr;
                }
                capture->dragging = true;
                capture->dragger->OnBeginDrag(event);
                // The first drag step covers the whole way from the press: from (100, 100) to
                // (100, 112) with a threshold of 10 it is (0, 12). Later steps carry only the
                // change since the last move.
                capture->dragger->OnDrag(event, event.position - capture->start);
            } else if (capture->pressed) {
                capture->pressed->OnPointerMove(event, InsideWidget(capture->pressed, event.position));
            }
            return true;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            if (!capture) return false;
            // Copied and erased before any handler runs, since a handler may change captures_ and
            // leave the pointer dangling.
            Capture c = *capture;
            std::erase_if(captures_, [&](const Capture& k) { return k.id == event.id; });
            if (c.popup) {
                if (popup_) {
                    if (event.phase == PointerPhase::Up)
                        popup_->OnPointerUp(event, true);
                    else
                        popup_->OnPointerCancel();
                }
                return true;
            }
            // A press that became a drag ends here without a click, even when one widget handles
            // both.
            if (c.dragging) {
                if (c.dragger && Alive(c.dragger)) c.dragger->OnEndDrag(event);
            } else if (c.pressed && Alive(c.pressed)) {
                if (event.phase == PointerPhase::Cancel) {
                    c.pressed->OnPointerCancel();
                } else {
                    // Measured before the release handler, which may move or hide the widget.
                    bool inside = InsideWidget(c.pressed, event.position);
                    c.pressed->OnPointerUp(event, inside);
                    // The widget may have been switched off by its own release handler.
                    if (inside && Alive(c.pressed) && c.pressed->interactableInTree())
                        c.pressed->OnPointerClick(event);
                }
            }
            return true;
        }
    }
    return false;
}

bool Canvas::DispatchWheel(Vec2 point, float notches) {
    std::vector<Canvas*>& live = LiveCanvases();
    Canvas* best = nullptr;
    Widget* bestTarget = nullptr;
    // Top-most canvas with something at the point; ties go to the one registered last.
    for (Canvas* canvas : live) {
        if (!canvas->isActiveAndEnabled()) continue;
        // Only a strictly lower priority is skipped, so an equal one found later replaces the best
        // so far. Skipped canvases are not laid out again.
        if (best && canvas->PointerPriority() < best->PointerPriority()) continue;
        canvas->Layout();
        Widget* target = canvas->HitTest(point);
        if (!target) continue;
        best = canvas;
        bestTarget = target;
    }
    if (!best) return false;
    // Offers the wheel to the hit widget's object and then its ancestors until one accepts, so a
    // list scrolls with the pointer over one of its rows.
    for (GameObject* o = &bestTarget->gameObject(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (w && w->enabled() && w->interactableInTree() && w->OnWheel(notches)) return true;
        }
        if (o == &best->gameObject()) break;
    }
    return true;  // something was there: it keeps the wheel from what is below
}

void Canvas::ReadFields(FieldReader& fields) {
    if (const Json* layer = fields.Raw("layer")) {
        int value = sortingLayer;
        // Takes a number as it is or looks up a name; anything else reports an error and leaves
        // the layer as it was.
        if (layer->is_number_integer()) {
            sortingLayer = layer->get<int>();
        } else if (layer->is_string() && ParseUiLayer(layer->get<std::string>(), value)) {
            sortingLayer = value;
        } else {
            fields.Error("layer", "expected Background, Menus, Dialogs, Overlays or a number");
        }
    }
    fields.Read("order", orderInLayer);
    fields.Read("referenceSize", referenceSize);
    fields.Read("dragThreshold", dragThreshold);
    if (referenceSize.x <= 0 || referenceSize.y <= 0) {
        fields.Error("referenceSize", "must be positive; using 1280x720");
        referenceSize = {1280, 720};
    }
}

}  // namespace bx
