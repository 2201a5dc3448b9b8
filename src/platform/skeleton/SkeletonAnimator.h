#pragma once
// A skeletal figure on an object: plays animations of its SkeletonData on track 0, reports
// their start, completion and named events, and draws the posed attachments at the object's
// transform (a negative x scale mirrors the figure). Everything it needs while playing is
// allocated in SetSkeletonData, so Update and Draw never allocate.
//
//   auto* body = object->AddComponent<bx::SkeletonAnimator>();
//   body->SetSkeletonData("Skeletons/DemoStick");
//   body->onEvent = [](bx::SkeletonAnimator&, const bx::AnimationData&, std::string_view name) { ... };
//   body->Play("punch", /*loop=*/false);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/skeleton/SkeletonDraw.h"
#include "platform/skeleton/SkeletonPose.h"

namespace bx {

class SkeletonAnimator : public Drawable {
public:
    using AnimationCallback = std::function<void(SkeletonAnimator&, const AnimationData&)>;
    using EventCallback =
        std::function<void(SkeletonAnimator&, const AnimationData&, std::string_view event)>;

    float timeScale = 1;          // multiplies the frame time; 0 holds the pose
    Color tint = Color::White();  // multiplies every colour
    bool outline = true;          // darker, slightly larger shape under each limb
    float outlineWidth = 0.025f;  // world units
    float outlineDarken = 0.3f;   // outline colour = fill colour x this

    // Called when an animation starts on the track (inside Play), when a pass ends (each loop of
    // a looping animation, once for one that holds its last pose), and for each named event key
    // passed. A callback may call Play; the rest of the old pass is then not reported.
    AnimationCallback onStart;
    AnimationCallback onComplete;
    EventCallback onEvent;

    // Chooses the skeleton and re-initialises: setup pose, default skin, no animation.
    // False (logged by the loader) when the data cannot be loaded; the figure then draws nothing.
    bool SetSkeletonData(std::string_view assetPath);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return pose_.data(); }

    // Starts an animation on track 0 from its first frame, with the slots back in their setup
    // pose. The animation already playing is left alone (not restarted, loop flag kept) unless
    // force is set. False, logged, for an unknown name (the track is kept).
    bool Play(std::string_view name, bool loop, bool force = false);
    // The animation on track 0; empty when none.
    std::string_view CurrentAnimation() const;
    const AnimationData* currentAnimation() const { return current_; }
    float trackTime() const { return time_; }  // seconds into the current pass
    bool looping() const { return loop_; }
    bool complete() const { return completed_; }  // a non-looping animation reached its end
    // Clears the track: the setup pose stays.
    void ClearTrack();

    // Sets the skin by name and puts every slot back to its setup pose; false, logged, when the
    // skin is unknown (the skin stays).
    bool SetSkin(std::string_view name);
    std::string_view skin() const;

    // Advances the track by seconds (before timeScale), reporting events, and poses the bones.
    // Update calls it with the frame time.
    void Advance(float seconds);
    // World transforms from the pose and the object's transform. LateUpdate calls it, after
    // the frame's movement; call it yourself after moving the object to read bone positions.
    void UpdateWorldTransform();

    const SkeletonPose& pose() const { return pose_; }
    // World position of a bone's origin; the object's position for an unknown bone.
    Vec2 BonePosition(std::string_view bone) const;
    bool mirrored() const;

    void Draw(DrawList& list) override;
    // Fields: skeleton (asset path), skin, animation, loop, timeScale, tint, outline,
    // outlineWidth, outlineDarken, sortingLayer, orderInLayer.
    void ReadFields(FieldReader& fields) override;

    // Afterimages read the pose through these (world transforms of the last UpdateWorldTransform).
    std::span<const BoneTransform> worldBones() const { return pose_.world(); }
    std::span<const SlotState> slotStates() const { return pose_.slots(); }
    uint32_t dataSerial() const { return dataSerial_; }  // changes with every SetSkeletonData

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool FireEvents(float from, float to, bool includeFrom, uint32_t serial);  // false: Play was called
    bool Complete(uint32_t serial);  // false when a callback started another animation

    SkeletonPose pose_;
    const AnimationData* current_ = nullptr;
    float time_ = 0;
    bool loop_ = false;
    bool completed_ = false;
    bool fresh_ = false;       // nothing of this pass reported yet: keys at time 0 fire
    uint32_t playSerial_ = 0;  // changes with every Play, to notice Play from a callback
    uint32_t dataSerial_ = 0;
    std::vector<Vec2> scratch_;  // polygon points, sized at SetSkeletonData
    bool awake_ = false;
    std::shared_ptr<const SkeletonData> templateData_;  // from a template: set on Awake
    std::string startAnimation_;                        // from a template: played on Awake
    std::string startSkin_;
    bool startLoop_ = true;
};

// Registers SkeletonAnimator and Afterimage for templates.
void RegisterSkeletonComponents(class ComponentRegistry& registry);

}  // namespace bx
