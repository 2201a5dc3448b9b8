/*
 * Loading, skin choice and playback only change stored state: the pose, the current animation and
 * its time. Each update advances the time, and the draw turns that time into bone positions inside
 * the widget's rect. SetSkeleton comes first, since skins and animations are looked up in its
 * data.
 */
#include "ui/SkeletonGraphic.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonDraw.h"

bool SkeletonGraphic::SetSkeleton(std::string_view assetPath) {
    data_ = bx::SkeletonData::Load(assetPath);
    scratch_.clear();
    scratch_.reserve(data_ ? data_->maxPolygonPoints() : 0);
    pose_.Init(data_);
    // The pointer refers into the previous skeleton's animation list, so it must not outlive that
    // data.
    animation_ = nullptr;
    return data_ != nullptr;
}

bool SkeletonGraphic::SetSkin(std::string_view name) {
    const int skin = data_ ? data_->FindSkin(name) : -1;
    if (skin < 0) {
        bx::log::Get("ui").error("SkeletonGraphic on '{}': no skin '{}'", gameObject().name(), name);
        return false;
    }
    pose_.SetSkin(skin);
    pose_.SetSlotsToSetupPose();
    return true;
}

bool SkeletonGraphic::Play(std::string_view name, bool loop) {
    const int index = data_ ? data_->FindAnimation(name) : -1;
    if (index < 0) {
        bx::log::Get("ui").error("SkeletonGraphic on '{}': no animation '{}'", gameObject().name(), name);
        return false;
    }
    animation_ = &data_->animations()[size_t(index)];
    time_ = 0;
    loop_ = loop;
    return true;
}

void SkeletonGraphic::SetToSetupPose() {
    animation_ = nullptr;
    time_ = 0;
    pose_.SetBonesToSetupPose();
    pose_.SetSlotsToSetupPose();
}

void SkeletonGraphic::Update() {
    if (!animation_) return;
    time_ += world().time().unscaledDeltaTime;
    // With a duration of 2, time 2.1 wraps to 0.1; a zero duration would make fmod return NaN.
    // Without looping the time runs on and is clamped when drawing.
    if (loop_ && animation_->duration > 0) time_ = std::fmod(time_, animation_->duration);
}

void SkeletonGraphic::DrawWidget(bx::DrawList& list, const bx::UiDrawContext& context) {
    if (!data_) return;
    if (animation_) {
        // Starting from the setup pose keeps the last frame's bone values out of this one.
        pose_.SetBonesToSetupPose();
        pose_.Apply(*animation_, loop_ ? time_ : std::min(time_, animation_->duration));
    }
    // World units (y up) into the rect's canvas units (y down), feet at the bottom centre.
    const float s = context.rect.h / height;
    const bx::Vec2 feet{context.rect.x + context.rect.w * 0.5f, context.rect.y + context.rect.h};
    // A 240-unit rect with height 2.4 gives s = 100, so a point 1 unit above the feet lands 100
    // canvas units higher; the negative y scale does the flip.
    pose_.UpdateWorld(bx::BoneTransform::Make(feet, 0, {mirror ? -s : s, -s}));
    bx::SkeletonDrawOptions options;
    options.state = context.state;
    options.tint = context.Apply(tint);
    options.outlineWidth *= s;
    bx::DrawSkeleton(list, *data_, pose_.world(), pose_.slots(), options, scratch_);
}
