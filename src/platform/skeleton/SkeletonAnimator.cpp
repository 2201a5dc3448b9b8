/*
 * Runs one animation track over a skeleton pose and turns the passing of time into callbacks. Each
 * frame Update moves the track through Advance, which fires events and applies the bone and slot
 * keys; LateUpdate then combines the pose with the object's transform, and Draw uses that result.
 * Callbacks may change the track in the middle of a step, so Play, ClearTrack and SetSkeletonData
 * raise playSerial_, and Advance stops as soon as the serial differs from the one it started with.
 */
#include "platform/skeleton/SkeletonAnimator.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/skeleton/Afterimage.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"

namespace bx {
namespace {
spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}

// A huge step (a hitch, a debugger pause) reports at most this many passes of a looping
// animation; the rest are skipped rather than flooding the callbacks.
constexpr int kMaxPassesPerStep = 8;
}  // namespace

bool SkeletonAnimator::SetSkeletonData(std::string_view assetPath) {
    auto data = SkeletonData::Load(assetPath);
    // A failed load is passed on as null, so the previous figure is dropped rather than kept.
    SetSkeletonData(data);
    return data != nullptr;
}

void SkeletonAnimator::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    scratch_.clear();
    scratch_.reserve(data ? data->maxPolygonPoints() : 0);
    pose_.Init(std::move(data));
    // The pointer leads into the animation list of the previous data, so it must not outlive the
    // change.
    current_ = nullptr;
    time_ = 0;
    loop_ = false;
    completed_ = false;
    fresh_ = false;
    ++playSerial_;
    ++dataSerial_;
    if (awake_ && pose_.data()) UpdateWorldTransform();  // a template's probe has no object
}

bool SkeletonAnimator::Play(std::string_view name, bool loop, bool force) {
    const SkeletonData* data = pose_.data();
    if (!data) {
        engineLog().error("'{}': cannot play '{}': no skeleton data", gameObject().name(), name);
        return false;
    }
    // This also holds for an animation that has finished: Play("punch", false) after its end
    // returns true but does not replay it; that takes force.
    if (!force && current_ && current_->name == name) return true;
    int index = data->FindAnimation(name);
    if (index < 0) {
        engineLog().error("{}: no animation '{}' (asked by '{}')", data->file(), name, gameObject().name());
        return false;
    }
    current_ = &data->animations()[static_cast<size_t>(index)];
    time_ = 0;
    loop_ = loop;
    completed_ = false;
    fresh_ = true;
    ++playSerial_;
    // A new move starts from the setup slots, so one move's swapped attachments never leak into
    // the next.
    pose_.SetSlotsToSetupPose();
    pose_.Apply(*current_, 0);
    // Called last, when the track and pose are complete, so that a Play inside the callback is not
    // overwritten here.
    if (onStart) onStart(*this, *current_);
    return true;
}

std::string_view SkeletonAnimator::CurrentAnimation() const {
    return current_ ? std::string_view(current_->name) : std::string_view();
}

void SkeletonAnimator::ClearTrack() {
    current_ = nullptr;
    time_ = 0;
    completed_ = false;
    fresh_ = false;
    // Lets a step in progress notice that a callback cleared the track; it would otherwise go on
    // to use the null current_.
    ++playSerial_;
    if (pose_.data()) pose_.SetBonesToSetupPose();
}

bool SkeletonAnimator::SetSkin(std::string_view name) {
    const SkeletonData* data = pose_.data();
    if (!data) return false;
    int skin = data->FindSkin(name);
    if (skin < 0) {
        engineLog().error("{}: no skin '{}' (asked by '{}')", data->file(), name, gameObject().name());
        return false;
    }
    pose_.SetSkin(skin);
    return true;
}

std::string_view SkeletonAnimator::skin() const {
    const SkeletonData* data = pose_.data();
    return data ? std::string_view(data->skins()[static_cast<size_t>(pose_.skin())].name)
                : std::string_view();
}

// Reports the keys in the range after from up to and including to, so a key at 0.2 fires once
// across the steps 0.1 to 0.2 and 0.2 to 0.3. includeFrom adds a key exactly at from, for the
// start of a pass. The early break relies on events being in time order, as the parser keeps them.
bool SkeletonAnimator::FireEvents(float from, float to, bool includeFrom, uint32_t serial) {
    const AnimationData& anim = *current_;
    for (const EventKey& e : anim.events) {
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time >= from)) {
            if (onEvent) onEvent(*this, anim, pose_.data()->eventNames()[static_cast<size_t>(e.event)]);
            // The callback may have replaced the animation or the data, so nothing of anim may be
            // read after this.
            if (playSerial_ != serial) return false;
        }
    }
    return true;
}

bool SkeletonAnimator::Complete(uint32_t serial) {
    if (onComplete) onComplete(*this, *current_);
    return playSerial_ == serial;
}

void SkeletonAnimator::Advance(float seconds) {
    if (!current_) return;
    float dt = seconds * timeScale;
    // Written this way round so that NaN also becomes 0; a negative time scale holds the track
    // instead of running it backwards.
    if (!(dt > 0)) dt = 0;
    const uint32_t serial = playSerial_;
    const AnimationData& anim = *current_;
    const float duration = anim.duration;
    float from = time_;
    bool includeFrom = fresh_;
    fresh_ = false;

    if (!loop_) {
        if (completed_) return;  // holds the last pose
        float to = from + dt;
        if (to >= duration) {
            time_ = duration;
            if (!FireEvents(from, duration, includeFrom, serial)) return;
            // Set before onComplete runs, so a Play in the callback can reset it. The last pose
            // goes in before the callback too, or it would cover the first pose of the new
            // animation.
            completed_ = true;
            pose_.Apply(anim, duration);
            Complete(serial);
            return;
        }
        time_ = to;
        if (!FireEvents(from, to, includeFrom, serial)) return;
        pose_.Apply(anim, time_);
        return;
    }

    if (duration <= 0) {
        // A looping pose without length: one pass per step.
        if (!FireEvents(0, 0, true, serial) || !Complete(serial)) return;
        pose_.Apply(anim, 0);
        return;
    }
    float to = from + dt;
    int passes = 0;
    while (to >= duration) {
        // With duration 1, time 0.9 and a step of 0.3, this reports the keys after 0.9 up to 1 and
        // the completion, then the loop leaves 0.2 and the keys from 0 to 0.2 follow below.
        if (!FireEvents(from, duration, includeFrom, serial) || !Complete(serial)) return;
        to -= duration;
        from = 0;
        includeFrom = true;
        // Brings the time below duration, which ends the loop: a step to 20.5 with duration 1 is
        // at 12.5 after 8 passes and becomes 0.5.
        if (++passes == kMaxPassesPerStep) to = std::fmod(to, duration);
    }
    time_ = to;
    if (!FireEvents(from, to, includeFrom, serial)) return;
    pose_.Apply(anim, time_);
}

void SkeletonAnimator::UpdateWorldTransform() {
    if (!pose_.data()) return;
    const GameObject& o = gameObject();
    Vec3 s = o.lossyScale();
    pose_.UpdateWorld(BoneTransform::Make(o.position().xy(), o.rotation(), {s.x, s.y}));
}

Vec2 SkeletonAnimator::BonePosition(std::string_view bone) const {
    int index = pose_.data() ? pose_.data()->FindBone(bone) : -1;
    // Bone origins date from the last UpdateWorldTransform, while the fallback is the object's
    // position now.
    return index < 0 ? gameObject().position().xy() : pose_.BoneOrigin(index);
}

bool SkeletonAnimator::mirrored() const {
    return gameObject().lossyScale().x < 0;
}

void SkeletonAnimator::Awake() {
    awake_ = true;
    // The order matters: setting the data clears the track, and SetSkin puts the slots back to
    // setup, so the animation comes last to keep the attachments of its first key.
    if (templateData_) SetSkeletonData(std::move(templateData_));
    if (!pose_.data()) return;
    if (!startSkin_.empty()) SetSkin(startSkin_);
    if (!startAnimation_.empty()) Play(startAnimation_, startLoop_);
}

void SkeletonAnimator::Update() {
    Advance(world().time().deltaTime);
}

void SkeletonAnimator::LateUpdate() {
    UpdateWorldTransform();
}

void SkeletonAnimator::Draw(DrawList& list) {
    const SkeletonData* data = pose_.data();
    if (!data) return;
    SkeletonDrawOptions options;
    options.state.space = DrawSpace::World;
    options.state.layer = sortingLayer;
    options.state.order = orderInLayer;
    options.tint = tint;
    options.outline = outline;
    options.outlineWidth = outlineWidth;
    options.outlineDarken = outlineDarken;
    DrawSkeleton(list, *data, pose_.world(), pose_.slots(), options, scratch_);
}

void SkeletonAnimator::ReadFields(FieldReader& fields) {
    // Only loads here: the object is set up in Awake (templates also read fields into a probe
    // that never joins an object).
    std::string path;
    if (fields.Read("skeleton", path)) {
        templateData_ = SkeletonData::Load(path);
        if (!templateData_) fields.Error("skeleton", "'" + path + "' could not be loaded");
    }
    fields.Read("skin", startSkin_);
    fields.Read("animation", startAnimation_);
    fields.Read("loop", startLoop_);
    fields.Read("timeScale", timeScale);
    fields.Read("tint", tint);
    fields.Read("outline", outline);
    fields.Read("outlineWidth", outlineWidth);
    fields.Read("outlineDarken", outlineDarken);
    fields.Read("sortingLayer", sortingLayer);
    fields.Read("orderInLayer", orderInLayer);
    // Names are checked only against a skeleton read from these fields; the faults are reported
    // here, and Awake still tries the names.
    if (const SkeletonData* data = templateData_.get()) {
        if (!startSkin_.empty() && data->FindSkin(startSkin_) < 0)
            fields.Error("skin", "'" + startSkin_ + "' is not a skin of " + data->file());
        if (!startAnimation_.empty() && data->FindAnimation(startAnimation_) < 0)
            fields.Error("animation", "'" + startAnimation_ + "' is not an animation of " + data->file());
    }
}

void RegisterSkeletonComponents(ComponentRegistry& registry) {
    registry.Register<SkeletonAnimator>("SkeletonAnimator");
    registry.Register<Afterimage>("Afterimage");
}

}  // namespace bx
