/*
 * Flies an orb along its right axis and, each frame after launch, looks through its box for what
 * it touches. Ki blasts found there are destroyed, while a fighter's body slows the orb and takes
 * a series of small hits before the final one. Awake and GrowIn see to the graphic's size, but
 * nothing moves or strikes until StartSkill has run. Setting isEndSkill stops the checks, not the
 * flight.
 */
#include "skills/projectiles/PowerOrb.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/templates/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "skills/hit/HitboxArea.h"
#include "skills/hit/ISkillOwner.h"
#include "skills/projectiles/KiBeam.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("skills");
    return log;
}
}  // namespace

void PowerOrb::Awake() {
    hits_.reserve(16);
    probe_.reserve(16);
    const auto& children = gameObject().children();
    mGraphic = children.empty() ? nullptr : children.front();
    if (!mGraphic) return;
    // Read before GrowIn, which shrinks the graphic and takes this value as the size to grow back
    // to.
    fullScale_ = mGraphic->localScale();
    GrowIn();
}

void PowerOrb::GrowIn() {
    if (!mGraphic) return;
    // From a tenth of its size to the full one.
    world().tweens().KillAll(mGraphic);
    mGraphic->SetLocalScale(fullScale_ * 0.1f);
    world().tweens().Scale(mGraphic, fullScale_, ScaleTime);
}

// Clearing isStartMove keeps Update idle until the next StartSkill.
void PowerOrb::OnDespawned() {
    owner = nullptr;
    isStartMove = false;
}

void PowerOrb::StartSkill(ISkillOwner* skillOwner) {
    BaseSkill::StartSkill(skillOwner);
    hitData = owner ? owner->GetHitData(HitDataIndexName::ULTIMATE_MOVE_0) : nullptr;
    hitNormal = owner ? owner->GetHitData(HitDataIndexName::ULTIMATE_MOVE_1) : nullptr;
    if (owner && (!hitData || !hitNormal)) {
        Log().error("{}: the owner's power level has no {} hit record; the orb deals no damage with it",
                    gameObject().name(), !hitData ? "ULTIMATE_MOVE_0" : "ULTIMATE_MOVE_1");
    }
    // Starting from 0 lets the first small hit land without a wait, once game time is past the
    // spacing.
    lastHitTime = 0;
    hitTime = 0;
    isCheckHitKiBeam = canHitOp = isEndSkill = false;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    mCollider = GetComponent<bx::BoxCollider>();
    if (!mCollider) Log().error("{}: the orb has no BoxCollider; it strikes nothing", gameObject().name());
    isStartMove = true;
}

void PowerOrb::Update() {
    if (!isStartMove) return;
    const bx::Vec2 step = gameObject().right() * (currentSpeed * world().time().deltaTime);
    gameObject().Translate(bx::Vec3(step));
    if (isEndSkill) return;
    CheckHit();
    const bx::Vec3 p = gameObject().position();
    if (!isEndSkill && (std::fabs(p.x) > kBounds || std::fabs(p.y) > kBounds)) {
        // Set before the routine starts, so later frames return early and cannot start a second
        // one; the orb keeps moving during the wait.
        isEndSkill = true;
        StartRoutine(DestroyLater());
    }
}

bx::Routine PowerOrb::DestroyLater() {
    co_await bx::WaitForSeconds{1.0f};
    world().Destroy(&gameObject());
}

void PowerOrb::CheckHit() {
    if (!mCollider) return;
    const bx::Vec3 scale = gameObject().lossyScale();
    // A mirrored object has a negative scale, so the absolute value keeps the box size positive.
    const bx::Vec2 size{mCollider->size().x * std::fabs(scale.x), mCollider->size().y * std::fabs(scale.y)};
    const bx::Vec2 at = gameObject().position().xy();
    world().physics().OverlapBox(at, size, gameObject().rotation(), hits_, targetMask);
    for (bx::BoxCollider* c : hits_) {
        if (c == mCollider) continue;
        bx::GameObject& other = c->gameObject();
        if (other.tag() == kKiBlastTag) {
            if (auto* blast = other.GetComponent<BaseSkill>()) blast->GetDestroy();
            continue;
        }
        if (const HitboxArea* hurtbox = ki_skill::HurtboxOf(*c)) {
            StrikeHurtbox(*hurtbox, bx::Vec3(c->WorldCenter()));
            // The final hit ends the walk, so another hurtbox in the same overlap list is not
            // struck as well.
            if (isEndSkill) return;
        }
    }
}

// Called on each frame of contact, but only counts a small hit when more than 0.15 s have passed
// since the last. Five hits therefore take over 0.6 s from first to fifth. The final hit has no
// spacing of its own: it lands on the next contact after the fifth. With a moveSpeed of 500, the
// orb crawls at 100 until then.
void PowerOrb::StrikeHurtbox(const HitboxArea& hurtbox, bx::Vec3 point) {
    const double now = world().time().time;
    if (hitTime < ki_skill::kSmallHits) {
        currentSpeed = moveSpeed / 5;  // grinds through the body
        if (now - lastHitTime > ki_skill::kSmallHitSpacing) {
            ++hitTime;
            lastHitTime = now;
            ki_skill::Strike(owner, hurtbox, hitNormal, point);
        }
        return;
    }
    isEndSkill = true;
    currentSpeed = moveSpeed;
    ki_skill::Strike(owner, hurtbox, hitData, point);
    ki_skill::Tell(owner, true, false, false);
}

bool PowerOrb::CanHitOppenent() {
    if (!mCollider) return false;
    // Centred half the look-ahead away, so the box reaches from the orb's position to 2000 units
    // in front of it. It uses probe_ rather than hits_, so a call made while CheckHit is walking
    // its list would leave that list intact.
    const bx::Vec2 center =
        gameObject().position().xy() + gameObject().right() * (ki_skill::kLookAhead * 0.5f);
    const float h = mCollider->size().y * std::fabs(gameObject().lossyScale().y);
    return ki_skill::AnyHurtboxIn(world(), center, {ki_skill::kLookAhead, h}, gameObject().rotation(),
                                  targetMask, mCollider, probe_);
}

void PowerOrb::ReadFields(bx::FieldReader& fields) {
    BaseSkill::ReadFields(fields);
    fields.Read("moveSpeed", moveSpeed);
    fields.Read("ScaleTime", ScaleTime);
    // Written this way round so that NaN is refused along with negative values; zero is accepted.
    if (!(ScaleTime >= 0)) {
        fields.Error("ScaleTime", "must not be negative; using 1");
        ScaleTime = 1;
    }
}
