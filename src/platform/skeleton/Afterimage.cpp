/*
 * Records a figure's posed bones and slots into a ring and draws them again as fading, flat
 * copies. LateUpdate ages and expires the copies, then takes a new one when the switch is on and
 * the interval has passed; Draw only reads the ring. Both compare the figure's data serial with
 * the one the ring was sized for, since the stores are laid out by that skeleton's bone and slot
 * counts.
 */
#include "platform/skeleton/Afterimage.h"

#include <algorithm>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonDraw.h"
#include "platform/templates/FieldReader.h"

namespace bx {

void Afterimage::SetOn(bool on) {
    // Only the change from off to on asks for an immediate copy; repeating SetOn(true) keeps the
    // normal rhythm.
    if (on && !on_) takeNow_ = true;
    on_ = on;
}

void Afterimage::Clear() {
    head_ = 0;
    count_ = 0;
}

void Afterimage::SetCapacity(int capacity) {
    capacity_ = std::max(1, capacity);
    // Until Prepare runs, the mismatch also keeps Draw from indexing the old ring with the new
    // capacity.
    preparedSerial_ = 0;  // re-size at the next frame
}

SkeletonAnimator* Afterimage::Figure() {
    if (!figure_) figure_ = GetComponent<SkeletonAnimator>();
    return figure_;
}

void Afterimage::Prepare(const SkeletonAnimator& figure) {
    preparedSerial_ = figure.dataSerial();
    const SkeletonData* data = figure.data();
    bones_ = data ? data->bones().size() : 0;
    slots_ = data ? data->slots().size() : 0;
    size_t n = static_cast<size_t>(capacity_);
    ring_.assign(n, Snapshot{});
    boneStore_.assign(n * bones_, BoneTransform{});
    slotStore_.assign(n * slots_, SlotState{});
    scratch_.clear();
    scratch_.reserve(data ? data->maxPolygonPoints() : 0);
    Clear();
}

void Afterimage::Take(const SkeletonAnimator& figure) {
    int index;
    if (count_ < capacity_) {
        // The first free place after the live ones: with capacity 8, head 6 and 3 copies it is (6
        // + 3) % 8 = 1.
        index = (head_ + count_) % capacity_;
        ++count_;
    } else {
        // Full: the oldest copy makes room.
        index = head_;
        head_ = (head_ + 1) % capacity_;
    }
    size_t i = static_cast<size_t>(index);
    ring_[i].age = 0;
    // World transforms are copied, so a copy stays where the figure was when it moves on.
    std::copy(figure.worldBones().begin(), figure.worldBones().end(),
              boneStore_.begin() + static_cast<long>(i * bones_));
    std::copy(figure.slotStates().begin(), figure.slotStates().end(),
              slotStore_.begin() + static_cast<long>(i * slots_));
}

void Afterimage::LateUpdate() {
    SkeletonAnimator* figure = Figure();
    if (!figure || !figure->data()) return;
    if (figure->dataSerial() != preparedSerial_) Prepare(*figure);
    float dt = world().time().deltaTime;

    // Age the copies; the oldest are at the head, so expired ones leave from there.
    for (int k = 0; k < count_; ++k) ring_[static_cast<size_t>((head_ + k) % capacity_)].age += dt;
    // Every copy ages by the same step, so the first one still young enough ends the search.
    while (count_ > 0 && ring_[static_cast<size_t>(head_)].age >= lifetime) {
        head_ = (head_ + 1) % capacity_;
        --count_;
    }

    if (!on_) return;
    sinceLast_ += dt;
    if (takeNow_ || sinceLast_ >= interval) {
        figure->UpdateWorldTransform();  // the pose of this frame, wherever LateUpdates run
        Take(*figure);
        // The remainder carries over to keep the average rate: 0.07 s at an interval of 0.05
        // leaves 0.02. A long frame still gives one copy, and the lower bound avoids a division by
        // zero.
        sinceLast_ = takeNow_ ? 0 : std::fmod(sinceLast_, std::max(interval, 1e-4f));
        takeNow_ = false;
    }
}

void Afterimage::Draw(DrawList& list) {
    SkeletonAnimator* figure = Figure();
    if (!figure || !figure->data() || count_ == 0 || figure->dataSerial() != preparedSerial_) return;
    SkeletonDrawOptions options;
    options.state.space = DrawSpace::World;
    options.state.layer = figure->sortingLayer;
    options.state.order = figure->orderInLayer - 1;  // just behind the figure
    options.flat = true;
    options.outline = false;
    for (int k = 0; k < count_; ++k) {
        size_t i = static_cast<size_t>((head_ + k) % capacity_);
        // Linear fade: age 0.1 of lifetime 0.3 leaves about 0.67 of the colour's alpha.
        float fade = lifetime > 0 ? 1.0f - ring_[i].age / lifetime : 0.0f;
        if (fade <= 0) continue;
        options.tint = color;
        options.tint.a = color.a * fade;
        DrawSkeleton(list, *figure->data(),
                     std::span<const BoneTransform>(boneStore_.data() + i * bones_, bones_),
                     std::span<const SlotState>(slotStore_.data() + i * slots_, slots_), options, scratch_);
    }
}

void Afterimage::ReadFields(FieldReader& fields) {
    bool on = false;
    if (fields.Read("on", on)) SetOn(on);
    fields.Read("color", color);
    fields.Read("interval", interval);
    fields.Read("lifetime", lifetime);
    int capacity = capacity_;
    if (fields.Read("capacity", capacity)) {
        if (capacity < 1) fields.Error("capacity", "must be at least 1; 1 used");
        SetCapacity(capacity);
    }
}

}  // namespace bx
