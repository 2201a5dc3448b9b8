/*
 * Scrolls a long list through a small pool of row objects. Layout drives it: ArrangeChildren takes
 * the viewport height, clamps the offset, grows the pool, then gives each row an item, calls the
 * binder where the item changed and places the row. Dragging, the wheel and Update's inertia just
 * move offset_, which the next ArrangeChildren turns into row positions. Refresh likewise only
 * clears the bound indices and leaves the binding to that pass.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "platform/templates/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace bx {

namespace {
auto& uiLog() {
    static auto& log = log::Get("ui");
    return log;
}
}  // namespace

void ScrollList::SetBinder(Binder binder) {
    binder_ = std::move(binder);
    Refresh();
}

void ScrollList::SetItemCount(int count) {
    count_ = std::max(0, count);
    Clamp();
    Refresh();
}

void ScrollList::Refresh() {
    for (Row& r : rows_) r.bound = -1;
}

float ScrollList::contentHeight() const {
    if (count_ == 0) return padding.top + padding.bottom;
    return padding.top + count_ * stride() - spacing + padding.bottom;
}

float ScrollList::maxScroll() const {
    return std::max(0.0f, contentHeight() - viewHeight_);
}

void ScrollList::Clamp() {
    float limit = maxScroll();
    // Speed is dropped only when the offset had to be pulled back, so a fling stops dead at either
    // end.
    if (offset_ < 0 || offset_ > limit) {
        offset_ = bx::Clamp(offset_, 0.0f, limit);
        velocity_ = 0;
    }
}

void ScrollList::SetScrollOffset(float offset) {
    offset_ = offset;
    velocity_ = 0;
    Clamp();
}

void ScrollList::ScrollTo(int index) {
    // Top padding stays visible above the item: with a stride of 88, item 3 gives offset 264 and
    // is drawn at padding.top.
    SetScrollOffset(static_cast<float>(std::max(0, index)) * stride());
}

GameObject* ScrollList::row(int i) const {
    if (i < 0 || i >= rowCount()) return nullptr;
    return world().Resolve(rows_[i].handle);
}

GameObject* ScrollList::RowForItem(int index) const {
    for (int i = 0; i < rowCount(); ++i) {
        if (rows_[i].bound == index) {
            GameObject* o = row(i);
            if (o && o->activeSelf()) return o;
        }
    }
    return nullptr;
}

GameObject* ScrollList::MakeRow() {
    GameObject* made = nullptr;
    if (factory_) {
        made = factory_(gameObject());
        if (made && made->parent() != &gameObject()) made->SetParent(&gameObject(), false);
    } else if (!itemTemplate.empty()) {
        made = Templates::Instantiate(world(), itemTemplate, &gameObject());
    }
    if (!made) {
        if (!factoryFailed_) {
            uiLog().error("ScrollList '{}': no row could be made (itemTemplate '{}' missing or no factory)",
                          gameObject().name(), itemTemplate);
        }
        // Keeps ArrangeChildren from trying again at every layout and logging the same error each
        // time.
        factoryFailed_ = true;
        return nullptr;
    }
    // ArrangeChildren uses this component without a null check.
    if (!made->GetComponent<RectTransform>()) made->AddComponent<RectTransform>();
    return made;
}

void ScrollList::ArrangeChildren(const UiRect& view) {
    viewHeight_ = view.h;
    Clamp();
    float step = stride();
    // Spacing may be negative, and the divisions below need a positive step.
    if (step <= 0) return;
    // Enough rows to cover the viewport at any offset: one partly shown at each end.
    int wanted = std::min(count_, static_cast<int>(std::ceil(view.h / step)) + 1);
    while (rowCount() < wanted && !factoryFailed_) {
        GameObject* made = MakeRow();
        if (!made) break;
        rows_.push_back({made->handle(), -1});
    }
    int n = rowCount();
    if (n == 0) return;

    int first = std::max(0, static_cast<int>(std::floor((offset_ - padding.top) / step)));
    // With no items last is -1, so the loop hides every row.
    int last = std::min(count_ - 1, first + n - 1);
    // Item i lives in row i % n: scrolling by one item re-binds one row, not all of them.
    for (int k = 0; k < n; ++k) {
        GameObject* o = world().Resolve(rows_[k].handle);
        if (!o) continue;
        // Adding n keeps the left side of % from going negative. With n = 6 and first = 4, row 0
        // shows item 6 and row 4 shows item 4; when first becomes 5, only row 4 changes, to item
        // 10.
        int item = first + ((k - first % n) + n) % n;
        if (item > last) {
            if (o->activeSelf()) o->SetActive(false);
            rows_[k].bound = -1;
            continue;
        }
        if (!o->activeSelf()) o->SetActive(true);
        if (rows_[k].bound != item) {
            // Set before the call, so a Refresh made inside the binder is not overwritten.
            rows_[k].bound = item;
            if (binder_) binder_(*o, item);
        }
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {padding.left, padding.top + item * step - offset_};
        // The anchors span the list's width, so this takes the side padding off it: 10 and 10 give
        // -20.
        rt->sizeDelta = {-(padding.left + padding.right), itemHeight};
    }
}

void ScrollList::ApplyToSubtree(UiTreeState& state, const UiRect& screenRect) {
    UiRect visible = Intersect(screenRect, state.clip);
    if (visible.w <= 0 || visible.h <= 0) state.culled = true;
    state.clip = {visible.x, visible.y, visible.w, visible.h};
}

void ScrollList::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
    dragDelta_ = 0;
    dragScale_ = scale() > 0 ? scale() : 1;
}

void ScrollList::OnDrag(const PointerEvent&, Vec2 delta) {
    float before = offset_;
    offset_ -= delta.y / dragScale_;
    Clamp();
    // Counts the clamped movement, so pulling past an end builds up no speed.
    dragDelta_ += offset_ - before;
}

void ScrollList::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

bool ScrollList::OnWheel(float notches) {
    if (maxScroll() <= 0) return false;
    SetScrollOffset(offset_ - notches * wheelStep);
    return true;
}

void ScrollList::Update() {
    float dt = world().time().unscaledDeltaTime;
    if (dt <= 0) return;
    // Each frame moves the speed 60% of the way to the drag's: from 0, 10 units in 0.02 s is 500
    // per second, giving 300, then 420. Holding still lets it fade before release.
    if (dragging_) {
        // The fling speed follows the last frames of the drag.
        velocity_ = Lerp(velocity_, dragDelta_ / dt, 0.6f);
        dragDelta_ = 0;
        return;
    }
    if (std::fabs(velocity_) < 10) {  // slower than this reads as stopped
        velocity_ = 0;
        return;
    }
    offset_ += velocity_ * dt;
    // Raising to dt makes the slowdown independent of frame rate: at 0.135, 1000 falls to 135
    // after a second.
    velocity_ *= std::pow(decelerationRate, dt);
    Clamp();
}

void ScrollList::DrawAfterChildren(DrawList& list, const UiDrawContext& context) {
    float content = contentHeight();
    if (viewHeight_ <= 0 || content <= viewHeight_) return;
    const UiRect& r = context.rect;
    float s = context.scale;
    float track = r.h - 8 * s;
    // With 400 of 872 units in view, a track of 392 gets a thumb of about 180; the floor of 24 * s
    // keeps it visible in very long lists.
    float thumb = std::max(24 * s, track * viewHeight_ / content);
    float t = maxScroll() > 0 ? offset_ / maxScroll() : 0;
    UiRect bar{r.x + r.w - 7 * s, r.y + 4 * s + (track - thumb) * t, 4 * s, thumb};
    UiFill fill;
    fill.top = fill.bottom = context.Apply(scrollbarColor);
    AddRoundedRect(list, context.state, bar, 2 * s, fill);
}

void ScrollList::ReadFields(FieldReader& fields) {
    fields.Read("itemTemplate", itemTemplate);
    int count = 0;
    if (fields.Read("itemCount", count)) count_ = std::max(0, count);
    if (fields.Read("itemHeight", itemHeight) && itemHeight <= 0) {
        fields.Error("itemHeight", "must be positive; using 80");
        itemHeight = 80;
    }
    fields.Read("spacing", spacing);
    ReadPadding(fields, "padding", padding);
    // A rate above 1 would make a fling speed up.
    if (fields.Read("decelerationRate", decelerationRate)) decelerationRate = Clamp01(decelerationRate);
    fields.Read("wheelStep", wheelStep);
    fields.Read("showScrollbar", showScrollbar);
    fields.Read("scrollbarColor", scrollbarColor);
    fields.Read("raycastTarget", raycastTarget);
}

}  // namespace bx
