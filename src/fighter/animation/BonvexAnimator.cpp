/*
 * Drives a fighter's skeletal body and couples its animations to its strikes. Awake finds the
 * runtime, the attack box and the character, picks a skeleton, then hooks the runtime's callbacks.
 * From there control runs in a loop: a state calls Play with an index, the runtime reports the
 * start, which switches the box off, and a "Hit" event later selects a hit record and switches the
 * box on. The shared state between the two halves is mCurrentAnimationIndex, because several
 * indices play the same animation name and the name alone could not tell which record applies.
 */
#include "fighter/animation/BonvexAnimator.h"

#include "fighter/BaseCharacter.h"
#include "fighter/animation/IAttackBox.h"
#include "fighter/animation/IFighterBodyChoice.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/templates/FieldReader.h"

namespace {

using eAnimationIndex = AnimationIndex::eAnimationIndex;

constexpr std::string_view kAttackBoxName = "ATK_COLLIDER";
constexpr std::string_view kHitEvent = "Hit";
constexpr std::string_view kPlayerTag = "PLAYER";

spdlog::logger& fighterLog() {
    static spdlog::logger& log = bx::log::Get("fighter");
    return log;
}

// Depth-first through every descendant, inactive ones included.
bx::GameObject* FindDescendant(const bx::GameObject& object, std::string_view name) {
    // Each child is tested before its own subtree and the first match ends the search. The
    // starting object itself is not tested.
    for (bx::GameObject* child : object.children()) {
        if (child->name() == name) return child;
        if (bx::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Inclusive at both ends. It relies on related enumerators having consecutive values, so inserting
// an unrelated index inside such a run would give it that run's hit record.
bool InRange(eAnimationIndex index, eAnimationIndex from, eAnimationIndex to) {
    return index >= from && index <= to;
}

}  // namespace

// ---- Waking -------------------------------------------------------------------------------------

void BonvexAnimator::Awake() {
    mCharacter = GetComponent<BaseCharacter>();
    mSkeletonAnimation = gameObject().GetComponentInChildren<bx::SkeletonAnimator>(/*includeInactive=*/true);
    if (!mSkeletonAnimation) {
        fighterLog().error(
            "{}: BonvexAnimator: no SkeletonAnimator on the object or its descendants; "
            "the fighter shows no body",
            gameObject().name());
    } else {
        // A handle is kept beside the raw pointer because the body object can be destroyed first;
        // OnDestroy resolves it before touching the runtime.
        skeletonObject_ = mSkeletonAnimation->gameObject().handle();
        // The body wakes after its parent; woken now, its own template skeleton cannot replace
        // the one chosen here afterwards.
        mSkeletonAnimation->gameObject().WakeComponents();
        ChooseSkeleton();
        // Subscribed from the start, so that the very first move already begins with the box off.
        mSkeletonAnimation->onStart = [this](bx::SkeletonAnimator&, const bx::AnimationData& a) {
            // The callbacks capture this, so they must be cleared before the driver goes;
            // OnDestroy does that.
            OnStart(a);
        };
        mSkeletonAnimation->onComplete = [this](bx::SkeletonAnimator&, const bx::AnimationData& a) {
            OnComplete(a);
        };
        mSkeletonAnimation->onEvent = [this](bx::SkeletonAnimator&, const bx::AnimationData& a,
                                             std::string_view event) { OnEvent(a, event); };
    }

    mAttackCollider = FindDescendant(gameObject(), kAttackBoxName);
    if (!mAttackCollider) {
        fighterLog().error("{}: BonvexAnimator: no descendant \"{}\"; its strikes cannot land",
                           gameObject().name(), kAttackBoxName);
    } else if (!attackBox_) {
        // A box handed over through SetAttackBox before waking is kept. If the object has no
        // IAttackBox either, attackBox_ stays null and the object itself is switched instead.
        attackBox_ = mAttackCollider->GetComponent<IAttackBox>();
    }
}

void BonvexAnimator::OnDestroy() {
    // The runtime may live on (only the driver went): its callbacks must not reach us any more.
    bx::GameObject* body = world().Resolve(skeletonObject_);
    // The stored pointer is only compared here, not dereferenced, until the object is known to
    // exist and to hold that same runtime.
    if (!body || body->GetComponent<bx::SkeletonAnimator>() != mSkeletonAnimation) return;
    mSkeletonAnimation->onStart = nullptr;
    mSkeletonAnimation->onComplete = nullptr;
    mSkeletonAnimation->onEvent = nullptr;
}

void BonvexAnimator::ChooseSkeleton() {
    if (!mSkeletonAnimation) return;
    if (SkeletonData.empty()) {
        fighterLog().error("{}: BonvexAnimator.SkeletonData: no skeleton listed; the body keeps its own",
                           gameObject().name());
        return;
    }
    // Without a game to ask (sandbox pieces, tests) the fighter gets the standard body.
    const bool isPlayer = gameObject().tag() == kPlayerTag;
    const auto* choice = world().FindComponent<IFighterBodyChoice>(/*includeInactive=*/true);
    // Any non-zero id means element 1, not an element number: an id of 3 still gives body 1, and 0
    // or no choice component gives body 0.
    size_t body = choice && choice->skinTextureId(isPlayer) != 0 ? 1 : 0;
    if (body >= SkeletonData.size()) {
        fighterLog().error(
            "{}: BonvexAnimator.SkeletonData: no alternative body (element 1) listed; "
            "using the standard one",
            gameObject().name());
        body = 0;
    }
    auto data = bx::SkeletonData::Load(SkeletonData[body]);  // cached; a failed load is logged there
    if (!data) {
        fighterLog().error("{}: BonvexAnimator.SkeletonData[{}]: '{}' could not be loaded",
                           gameObject().name(), body, SkeletonData[body]);
        return;
    }
    // The same body again would only lose the skin and animation it already shows.
    if (data.get() == mSkeletonAnimation->data()) return;
    // Reached only for a different skeleton. Whoever calls this after waking has to set the skin
    // and play an animation again.
    mSkeletonAnimation->SetSkeletonData(std::move(data));
}

void BonvexAnimator::ReadFields(bx::FieldReader& fields) {
    std::vector<std::string> paths;
    if (!fields.Read("SkeletonData", paths)) return;
    if (paths.empty()) {
        fields.Error("SkeletonData", "lists no skeleton; kept the standard and alternative bodies");
        return;
    }
    // Loading here serves to report bad paths while the template is read. A path that fails is
    // still stored, so element numbers keep their meaning, and ChooseSkeleton leaves the body as
    // it is if it later picks that one.
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!bx::SkeletonData::Load(paths[i]))
            fields.Error("SkeletonData",
                         "element " + std::to_string(i) + " '" + paths[i] + "' could not be loaded");
    }
    SkeletonData = std::move(paths);
}

// ---- Playing ------------------------------------------------------------------------------------

void BonvexAnimator::Play(std::string_view _name) {
    if (!mSkeletonAnimation) return;
    // Returning early also means no start callback, so the attack box is not switched off by a
    // repeated request.
    if (mSkeletonAnimation->CurrentAnimation() == _name) return;
    // Looping is decided by name, not by index: the idle index with another custom name plays
    // once.
    const bool loop = _name == AnimationIndex::FindAnimationName(eAnimationIndex::IDLE);
    mSkeletonAnimation->Play(_name, loop);
}

void BonvexAnimator::Play(eAnimationIndex index, std::string_view customAniName) {
    // Stored before playback so that callbacks already see the new index. It also changes when the
    // same animation simply runs on: going from TELEPORT_ATK_UP to TELEPORT_ATK_FORWARD keeps
    // "Atk_Combo_1" running.
    mCurrentAnimationIndex = index;
    const std::string_view name =
        customAniName.empty() ? AnimationIndex::FindAnimationName(index) : customAniName;
    // Happens only without a custom name and with an index outside the table, for example 38 when
    // the last entry is 37. The remembered index has changed by then, while the old animation
    // continues.
    if (name.empty()) {
        fighterLog().error("{}: animation index {} is outside the animation table; nothing played",
                           gameObject().name(), static_cast<int32_t>(index));
        return;
    }
    Play(name);
}

std::string_view BonvexAnimator::CurrentAnimationName() const {
    return mSkeletonAnimation ? mSkeletonAnimation->CurrentAnimation() : std::string_view{};
}

void BonvexAnimator::ChangeSkin(std::string_view _name) {
    if (mSkeletonAnimation) mSkeletonAnimation->SetSkin(_name);
}

float BonvexAnimator::timeScale() const {
    // Without a runtime the neutral speed is reported, so callers that scale by it are unaffected.
    return mSkeletonAnimation ? mSkeletonAnimation->timeScale : 1.0f;
}

void BonvexAnimator::SetTimeScale(float scale) {
    if (mSkeletonAnimation) mSkeletonAnimation->timeScale = scale;
}

// ---- Attack box ---------------------------------------------------------------------------------

void BonvexAnimator::ActivateAttackBox() {
    // The interface takes precedence; activating the bare object is the fallback.
    // DeactivateAttackBox must choose in the same order, or one would switch on what the other
    // does not switch off.
    if (attackBox_) {
        attackBox_->ActivateAttackBox();
    } else if (mAttackCollider) {
        mAttackCollider->SetActive(true);
    }
}

void BonvexAnimator::DeactivateAttackBox() {
    if (attackBox_) {
        attackBox_->DeactivateAttackBox();
    } else if (mAttackCollider) {
        mAttackCollider->SetActive(false);
    }
}

std::optional<HitDataIndexName> BonvexAnimator::HitRecordFor(eAnimationIndex index) {
    using E = eAnimationIndex;
    // Animation indices count combo steps from 0 and hit records from 1, hence the shift by one:
    // ATK_COMBO_0 selects record ATK_COMBO_1. ATK_COMBO_5 (21) falls in the range 19 to 22 below
    // and selects ATK_COMBO_4.
    switch (index) {
        case E::COUNTER_PREPARE:
            return HitDataIndexName::COUNTER_ATK;
        case E::ATK_COMBO_0:
            return HitDataIndexName::ATK_COMBO_1;
        case E::ATK_COMBO_1:
            return HitDataIndexName::ATK_COMBO_2;
        case E::ATK_COMBO_2:
            return HitDataIndexName::ATK_COMBO_3;
        case E::SUPER_ATK:
            return HitDataIndexName::SUPER_ATK_1;
        case E::SUPER_ATK_DASH:
            return HitDataIndexName::SUPER_ATK_PUSH;
        default:
            break;
    }
    // Every variant of the last combo step shares its record, as do the teleport attacks.
    if (InRange(index, E::ATK_COMBO_3, E::ATK_COMBO_6)) return HitDataIndexName::ATK_COMBO_4;
    if (InRange(index, E::TELEPORT_ATK_UP, E::TELEPORT_ATK_BACK)) return HitDataIndexName::DASH_ATK;
    return std::nullopt;
}

// ---- Runtime callbacks ----------------------------------------------------------------------------

void BonvexAnimator::OnStart(const bx::AnimationData& animation) {
    // A new move always starts with the box off.
    DeactivateAttackBox();
    if (onAnimationStart) onAnimationStart(animation.name);
}

void BonvexAnimator::OnComplete(const bx::AnimationData& animation) {
    if (onAnimationComplete) onAnimationComplete(animation.name);
}

void BonvexAnimator::OnEvent(const bx::AnimationData& animation, std::string_view event) {
    // The driver's own handling comes first, so a listener told about a "Hit" finds the record
    // selected and the box already on.
    if (event == kHitEvent) HitEvent();
    if (onAnimationEvent) onAnimationEvent(animation.name, event);
}

void BonvexAnimator::HitEvent() {
    if (const auto record = HitRecordFor(mCurrentAnimationIndex)) {
        // The record is set before the box goes on, so that a hit tested on activation uses this
        // move's record and not the previous one.
        if (mCharacter) mCharacter->SetHitDataIndex(*record);
    } else {
        // Content fault: a strike on an animation whose index has no hit record. The previous
        // record stays, and the box still goes on so the strike is not lost.
        fighterLog().error("{}: \"Hit\" event during {} selects no hit record", gameObject().name(),
                           AnimationIndex::IndexName(mCurrentAnimationIndex));
    }
    ActivateAttackBox();
}
