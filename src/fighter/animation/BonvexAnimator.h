#pragma once
// The fighter's animation driver over the skeletal runtime: chooses the fighter's body, plays
// animations by symbolic index or by name, changes skins, and turns the animations' "Hit" events
// into the hit record of the move plus the attack box switched on.
//
//   animator->Play(AnimationIndex::eAnimationIndex::ATK_COMBO_0);  // its "Hit" selects ATK_COMBO_1
//   animator->ChangeSkin("daro_lv2");
//
// It sits on the fighter's root object beside the BaseCharacter; the runtime's SkeletonAnimator
// is on the root or one of its descendants, the attack box on the descendant "ATK_COLLIDER".
// The driver owns the runtime's callbacks; other pieces listen through the ones below.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fighter/animation/AnimationIndex.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "skills/hit/HitData.h"

class BaseCharacter;
class IAttackBox;
namespace bx {
class SkeletonAnimator;
struct AnimationData;
}  // namespace bx

class BonvexAnimator : public bx::Component {
public:
    // The bodies every fighter template uses unless it lists its own: the standard and the
    // alternative one (menu portraits are drawn on the same).
    static const std::vector<std::string>& DefaultSkeletons() {
        static const std::vector<std::string> paths = {"Skeletons/Fighter_Standard", "Skeletons/Fighter_Alt"};
        return paths;
    }

    using eAnimationIndex = AnimationIndex::eAnimationIndex;
    // Name of the animation that started or completed a pass.
    using AnimationCallback = std::function<void(std::string_view animation)>;
    using EventCallback = std::function<void(std::string_view animation, std::string_view event)>;

    // ---- Fields, in the order the driver is described ---------------------------------------
    // Skeleton asset paths: 0 is the standard body, 1 the alternative one (template field
    // "SkeletonData").
    std::vector<std::string> SkeletonData = DefaultSkeletons();
    bx::SkeletonAnimator* mSkeletonAnimation = nullptr;  // on the root or a descendant
    bx::GameObject* mAttackCollider = nullptr;           // the descendant "ATK_COLLIDER"; may be null
    BaseCharacter* mCharacter = nullptr;                 // on the same object; may be null
    eAnimationIndex mCurrentAnimationIndex = eAnimationIndex::IDLE;  // last index requested

    // Told after the driver's own handling (a "Hit" has already selected its record).
    AnimationCallback onAnimationStart;
    AnimationCallback onAnimationComplete;
    EventCallback onAnimationEvent;

    // ---- Playing ------------------------------------------------------------------------------
    // Starts _name on track 0 unless it is already the current animation (which then keeps
    // running). Only the idle animation loops; every other one plays once and holds its last pose.
    void Play(std::string_view _name);
    // Remembers index (it decides the hit record of a "Hit"), then plays customAniName, or the
    // index's table name when that is empty.
    void Play(eAnimationIndex index, std::string_view customAniName = {});
    // The animation on track 0; empty when none (or no runtime).
    std::string_view CurrentAnimationName() const;
    // Sets the skin by name and puts every slot back to its setup pose; an unknown skin is logged
    // by the runtime and the skin stays.
    void ChangeSkin(std::string_view _name);
    // Playback speed of the body (1 = authored speed, 0 holds the pose).
    float timeScale() const;
    void SetTimeScale(float scale);

    // ---- Attack box ---------------------------------------------------------------------------
    // The hook the driver switches. Found on "ATK_COLLIDER" when the driver wakes; without one
    // the driver activates and deactivates the "ATK_COLLIDER" object itself.
    void SetAttackBox(IAttackBox* box) { attackBox_ = box; }
    IAttackBox* attackBox() const { return attackBox_; }
    void ActivateAttackBox();
    void DeactivateAttackBox();

    // The hit record a "Hit" event selects while index plays; none for an index without a strike.
    static std::optional<HitDataIndexName> HitRecordFor(eAnimationIndex index);

    // Chooses the body again from the game's fighter choice and re-initialises the skeleton
    // (setup pose, default skin, no animation). Done when the driver wakes.
    void ChooseSkeleton();

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStart(const bx::AnimationData& animation);
    void OnComplete(const bx::AnimationData& animation);
    void OnEvent(const bx::AnimationData& animation, std::string_view event);
    void HitEvent();

    IAttackBox* attackBox_ = nullptr;
    bx::ObjectHandle skeletonObject_;  // to leave the runtime's callbacks alone once it is gone
};
