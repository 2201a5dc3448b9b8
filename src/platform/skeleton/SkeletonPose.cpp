/*
 * Turns shared skeleton data into the pose of one figure. Init sizes the bone and slot arrays to
 * the data, Apply writes bone locals and slot states from an animation, and UpdateWorld turns the
 * locals into the world transforms that BoneOrigin and BoneTip read. World transforms go stale
 * when locals change, so UpdateWorld must follow Apply before positions are read. Init, SetSkin
 * and SetAttachment tolerate null data; Apply, UpdateWorld and the setup-pose methods do not.
 */
#include "platform/skeleton/SkeletonPose.h"

#include <utility>

namespace bx {

// Scale acts before rotation, since each matrix column is a rotated axis times its own scale. At
// 90 degrees with scale (2, 1), a is 0 and c is 2, so the point (1, 0) lands at position + (0, 2).
BoneTransform BoneTransform::Make(Vec2 position, float degrees, Vec2 scale) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * scale.x, -s * scale.y, s * scale.x, c * scale.y, position.x, position.y};
}

// The right-hand transform applies first: (A * B).Apply(p) equals A.Apply(B.Apply(p)). A parent
// therefore goes on the left.
BoneTransform BoneTransform::operator*(const BoneTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
}

void SkeletonPose::Init(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    skin_ = 0;
    size_t bones = data_ ? data_->bones().size() : 0;
    size_t slots = data_ ? data_->slots().size() : 0;
    locals_.assign(bones, BoneLocal{});
    world_.assign(bones, BoneTransform{});
    slots_.assign(slots, SlotState{});
    if (!data_) return;
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
    UpdateWorld(BoneTransform{});
}

bool SkeletonPose::SetSkin(int skin) {
    if (!data_ || skin < 0 || static_cast<size_t>(skin) >= data_->skins().size()) return false;
    skin_ = skin;
    // The attachment indices were resolved for the previous skin and must be looked up again. This
    // also drops colours and attachments that an animation had set.
    SetSlotsToSetupPose();
    return true;
}

void SkeletonPose::SetBonesToSetupPose() {
    const auto& bones = data_->bones();
    for (size_t i = 0; i < bones.size(); ++i)
        locals_[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
}

void SkeletonPose::SetSlotsToSetupPose() {
    const auto& slots = data_->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        slots_[i].color = slots[i].color;
        slots_[i].attachmentName = slots[i].attachmentName;
        slots_[i].attachment = data_->FindAttachment(skin_, static_cast<int>(i), slots[i].attachmentName);
    }
}

void SkeletonPose::SetAttachment(int slot, int attachmentName) {
    if (!data_ || slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    SlotState& s = slots_[static_cast<size_t>(slot)];
    // Skipping the lookup for an unchanged name is valid only because SetSkin resolves every slot
    // again.
    if (s.attachmentName == attachmentName) return;
    s.attachmentName = attachmentName;
    s.attachment = data_->FindAttachment(skin_, slot, attachmentName);
}

void SkeletonPose::Apply(const AnimationData& animation, float t) {
    // Only the bones restart here. A slot that this animation has no timeline for keeps its
    // present colour and attachment.
    SetBonesToSetupPose();
    const auto& setup = data_->bones();
    for (const BoneTimeline& tl : animation.bones) {
        KeySample k = FindKey(tl.times, &tl.curves, t);
        size_t i = static_cast<size_t>(k.index);
        Vec2 v = tl.values[i];
        // Values 10 and 30 with alpha 0.25 give 15. With alpha 0 the next key is not read, so an
        // unblended sample on the last key stays inside the array.
        if (k.alpha > 0) v = v + (tl.values[i + 1] - v) * k.alpha;
        BoneLocal& local = locals_[static_cast<size_t>(tl.bone)];
        const BoneData& bone = setup[static_cast<size_t>(tl.bone)];
        switch (tl.property) {
            case BoneProperty::Rotate:
                // Keys are relative to the setup pose: rotation and translation add to it, scale
                // multiplies it. A setup rotation of 30 with a key of 15 gives 45.
                local.rotation = bone.rotation + v.x;
                break;
            case BoneProperty::Translate:
                local.position = bone.position + v;
                break;
            case BoneProperty::Scale:
                local.scale = {bone.scale.x * v.x, bone.scale.y * v.y};
                break;
        }
    }
    for (const SlotColorTimeline& tl : animation.slotColors) {
        KeySample k = FindKey(tl.times, &tl.curves, t);
        size_t i = static_cast<size_t>(k.index);
        Color c = tl.colors[i];
        if (k.alpha > 0) c = Lerp(c, tl.colors[i + 1], k.alpha);
        slots_[static_cast<size_t>(tl.slot)].color = c;
    }
    for (const SlotAttachmentTimeline& tl : animation.slotAttachments) {
        KeySample k = FindKey(tl.times, nullptr, t);
        // Attachments never blend: the last key at or before t decides.
        SetAttachment(tl.slot, tl.names[static_cast<size_t>(k.index)]);
    }
}

void SkeletonPose::UpdateWorld(const BoneTransform& root) {
    const auto& bones = data_->bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneLocal& l = locals_[i];
        BoneTransform local = BoneTransform::Make(l.position, l.rotation, l.scale);
        // Parents come before children in the data, so the parent's world is ready.
        world_[i] =
            bones[i].parent >= 0 ? world_[static_cast<size_t>(bones[i].parent)] * local : root * local;
    }
}

Vec2 SkeletonPose::BoneOrigin(int bone) const {
    const BoneTransform& w = world_[static_cast<size_t>(bone)];
    return {w.x, w.y};
}

Vec2 SkeletonPose::BoneTip(int bone) const {
    // The length runs through the world transform, so scaled bones and parents move the tip too.
    return world_[static_cast<size_t>(bone)].Apply({data_->bones()[static_cast<size_t>(bone)].length, 0});
}

}  // namespace bx
