/*
 * Grows a beam out of its start cap, strikes what it overlaps and settles its contest with an
 * enemy beam. StartSkill arms it: it fetches the hit records, measures the pieces on the first
 * start and resets the length. Each Update then runs Move, which changes currentDistance and
 * places the end cap, before CheckHit, which casts between the caps as just placed. A hurtbox
 * takes a run of small hits and then a final one. Once isEndSkill is set, by that final hit or a
 * lost contest, Update does nothing until the next start.
 */
#include "skills/projectiles/KiBeam.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Drawables.h"
#include "platform/render/Textures.h"
#include "platform/templates/FieldReader.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/hit/HitboxArea.h"
#include "skills/hit/ISkillOwner.h"
#include "skills/hit/ReloadStateParam.h"
#include "skills/projectiles/PowerOrb.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("skills");
    return log;
}
constexpr size_t kExpectedOverlaps = 16;  // colliders a beam may cross at once before its lists grow
}  // namespace

// ---- Shared pieces -----------------------------------------------------------------------------

namespace ki_skill {

void Tell(ISkillOwner* owner, bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
    if (!owner) return;
    // The report is the ultimate move's; a beam still out after its move was cut short (an S1
    // beam fires when the move is interrupted) must not restart the hit reaction it is in.
    if (!owner->IsInUltimateMove()) return;
    // The parameter lives on this stack frame, so the receiving state may read it only during the
    // call.
    SuperSkillReloadParam param(isEndSkill, isHitSuperSkill, isLosehitFight);
    owner->ReloadCurrentState(&param);
}

// The hurtbox must have a parent, which HurtboxOf guarantees. The victim takes the hit before the
// impact flash is spawned from the attacker's effects.
void Strike(ISkillOwner* owner, const HitboxArea& hurtbox, const HitData* hit, bx::Vec3 point) {
    if (!hit) return;  // the owner's level has no such record (logged at the start)
    hurtbox.parent->OnGetHit(*hit, point);
    if (owner && owner->GetEffectSpam() && !hit->hitFx.empty())
        owner->GetEffectSpam()->SpawnTemplateAt(hit->hitFx, point);
}

const HitboxArea* HurtboxOf(const bx::BoxCollider& collider) {
    const auto* area = collider.gameObject().GetComponent<HitboxArea>();
    return area && area->parent ? area : nullptr;
}

// Projectiles are skipped by tag, so only a fighter's body counts. The caller lends scratch, which
// spares an allocation per query.
bool AnyHurtboxIn(bx::World& world, bx::Vec2 center, bx::Vec2 size, float angle, uint32_t mask,
                  const bx::BoxCollider* self, std::vector<bx::BoxCollider*>& scratch) {
    world.physics().OverlapBox(center, size, angle, scratch, mask);
    for (const bx::BoxCollider* c : scratch) {
        if (c == self) continue;
        const std::string& tag = c->gameObject().tag();
        if (tag == BaseSkill::kKiBlastTag || tag == BaseSkill::kKiBeamTag) continue;
        if (HurtboxOf(*c)) return true;
    }
    return false;
}

// Projects the four corners on the axis and takes the smallest. A box reaching from 30 to 50 along
// the beam gives 30; one from -5 to 20 already covers the origin and gives 0.
float DistanceAlong(const bx::BoxCollider& collider, bx::Vec2 origin, bx::Vec2 axis) {
    bx::Vec2 corners[4];
    collider.WorldCorners(corners);
    float nearest = (corners[0] - origin).Dot(axis);
    for (int i = 1; i < 4; ++i) nearest = std::min(nearest, (corners[i] - origin).Dot(axis));
    return std::max(nearest, 0.0f);
}

}  // namespace ki_skill

// ---- KiBeam ------------------------------------------------------------------------------------

void KiBeam::Awake() {
    _mTrans = &gameObject();
    hits_.reserve(kExpectedOverlaps);
    probe_.reserve(kExpectedOverlaps);
    struct Piece {
        const std::string& path;
        bx::GameObject*& piece;
    };
    // The references write straight into the member pointers. The loop goes on after a missing
    // piece, so each one is logged.
    for (Piece p : {Piece{startPath_, startPoint}, Piece{midPath_, midPoint}, Piece{endPath_, endPoint}}) {
        p.piece = gameObject().FindChild(p.path);
        if (!p.piece) {
            Log().error("{}: beam piece '{}' is not a child of the beam; the beam stays put",
                        gameObject().name(), p.path);
            broken_ = true;
        }
    }
}

void KiBeam::StartSkill(ISkillOwner* skillOwner) {
    BaseSkill::StartSkill(skillOwner);
    hitData = owner ? owner->GetHitData(HitDataIndexName::ULTIMATE_MOVE_0) : nullptr;
    hitNormal = owner ? owner->GetHitData(HitDataIndexName::ULTIMATE_MOVE_1) : nullptr;
    if (owner && (!hitData || !hitNormal)) {
        Log().error("{}: the owner's power level has no {} hit record; the beam deals no damage with it",
                    gameObject().name(), !hitData ? "ULTIMATE_MOVE_0" : "ULTIMATE_MOVE_1");
    }
    // A null boxCollider2D marks a beam that was never started, so a pooled beam is measured once
    // and keeps its widths.
    if (!boxCollider2D && !broken_) {  // the first start
        renderer = midPoint->GetComponent<bx::Sprite>();
        MeasurePieces();
        boxCollider2D = GetComponent<bx::BoxCollider>();
        if (!boxCollider2D) {
            Log().error("{}: the beam has no BoxCollider; the beam stays put", gameObject().name());
            broken_ = true;
        }
    }
    lastHitTime = 0;
    hitTime = 0;
    isCheckHitKiBeam = canHitOp = isEndSkill = isAlone = false;
    currentSpeed = moveSpeed;
    oppSpeed = 0;
    // A broken beam counts as finished from the start, so Update never touches the missing pieces.
    if (broken_) {
        isEndSkill = true;
        return;
    }
    boxCollider2D->SetEnabled(true);  // off after a lost contest
    ResetSkill();
}

// A reused beam is cut back to its caps as it leaves the pool, before StartSkill, so it does not
// show the length of its last flight.
void KiBeam::OnSpawned() {
    if (!boxCollider2D || broken_) return;  // never started: the template already shows the caps
    ResetSkill();
    LayOut();
}

void KiBeam::OnDespawned() {
    // Update returns while owner is null, so a pooled beam neither moves nor strikes.
    owner = nullptr;
}

void KiBeam::MeasurePieces() {
    // A quarter of the image width: the pieces are drawn at 4 pixels per unit.
    const auto width = [](bx::GameObject* piece) {
        // An image 64 pixels wide gives 16 units; a piece without a sprite counts as 0.
        const auto* sprite = piece->GetComponent<bx::Sprite>();
        return sprite ? 0.25f * bx::Textures::Size(sprite->texture()).x : 0.0f;
    };
    startSprWidth = width(startPoint);
    midSprWidth = width(midPoint);
    endSprWidth = width(endPoint);
}

// Needs the measured widths and the collider. Caps of 16 and 12 give a length of 28, with the
// collider centred at 14.
void KiBeam::ResetSkill() {
    if (broken_) return;
    currentDistance = startSprWidth + endSprWidth;
    moveDirection = gameObject().localScale().x <= 0 ? -1.0f : 1.0f;
    const bx::Vec2 tip = startPoint->position().xy() + GrowDirection() * (currentDistance * WorldScale());
    endPoint->SetPosition({tip.x, tip.y, endPoint->position().z});
    boxCollider2D->SetSize({currentDistance, boxCollider2D->size().y});
    boxCollider2D->SetOffset({currentDistance * 0.5f, 0});
}

bx::Vec2 KiBeam::GrowDirection() const {
    // The start cap's x axis before any mirroring; moveDirection turns it round for a mirrored beam.
    const bx::GameObject* anchor = startPoint ? startPoint : &gameObject();
    return bx::Rotate({1, 0}, anchor->rotation()) * moveDirection;
}

float KiBeam::WorldScale() const {
    const float l = std::fabs(gameObject().lossyScale().x);
    // Move divides by this, so a scale close to zero is replaced by 1.
    return l > 1e-4f ? l : 1.0f;
}

void KiBeam::Update() {
    if (isEndSkill || !owner) return;
    Move();
    // Move may just have ended the beam in a lost contest, and a beaten beam must not strike.
    if (!isEndSkill) CheckHit();
}

void KiBeam::Move() {
    const float dt = world().time().deltaTime;
    const float l = WorldScale();
    // Speeds are in world units and the length is local. At speed 200, a 0.02 s frame and scale 2,
    // the beam gains 2 local units, or 4 in the world; an opposing 300 makes it lose 1.
    currentDistance += (currentSpeed - oppSpeed) * dt / l;
    const bx::Vec2 tip = startPoint->position().xy() + GrowDirection() * ((currentDistance - 1) * l);
    endPoint->SetPosition({tip.x, tip.y, endPoint->position().z});
    // Each kind of beam fits its middle piece and collider to the new length here.
    LayOut();
    oppSpeed = 0;  // the enemy beam pushes again in its own check
    if (currentDistance < minimumLength()) {
        // Lost once: the beam ends and lets the winner through to its fighter.
        isEndSkill = true;
        boxCollider2D->SetEnabled(false);
        Ended(true, true);
    }
}

void KiBeam::CheckHit() {
    const bx::Vec2 from = startPoint->position().xy(), to = endPoint->position().xy();
    const float length = std::max(bx::Distance(from, to), 0.01f);
    world().physics().OverlapBox((from + to) * 0.5f, {length, height}, startPoint->rotation(), hits_,
                                 targetMask);
    // Nearest first along the beam, so an enemy beam in front stops it before the body behind.
    const bx::Vec2 axis = GrowDirection();
    std::sort(hits_.begin(), hits_.end(), [&](const bx::BoxCollider* a, const bx::BoxCollider* b) {
        return ki_skill::DistanceAlong(*a, from, axis) < ki_skill::DistanceAlong(*b, from, axis);
    });
    for (bx::BoxCollider* c : hits_) {
        // The mask includes the beam's own layer, so the cast can find the beam itself.
        if (c == boxCollider2D) continue;
        bx::GameObject& other = c->gameObject();
        if (other.tag() == kKiBlastTag) {
            if (auto* blast = other.GetComponent<BaseSkill>()) blast->GetDestroy();
            continue;
        }
        if (other.tag() == kKiBeamTag) {
            auto* beam = other.GetComponent<BaseSkill>();
            // An orb starts no contest here; the loop goes on to the hurtbox test.
            if (beam && !dynamic_cast<PowerOrb*>(beam)) {
                // The contest is decided once per start, at the first enemy beam met, and needs a
                // body ahead of both beams. If that fails, canHitOp stays false and later contacts
                // do not push.
                if (!isCheckHitKiBeam) {
                    isCheckHitKiBeam = true;
                    if (beam->CanHitOppenent() && CanHitOppenent()) {
                        canHitOp = true;
                        beam->OppenentPushSpeed(currentSpeed);
                        if (!isAlone) ki_skill::Tell(owner, false, true, false);
                        return;
                    }
                } else if (canHitOp) {
                    beam->OppenentPushSpeed(currentSpeed);
                    // Leaving the loop shields whatever lies behind the enemy beam for this frame.
                    return;
                }
            }
        }
        if (const HitboxArea* hurtbox = ki_skill::HurtboxOf(*c)) {
            // Capped at the beam's length, so the impact never shows past the tip.
            const float along = std::min(ki_skill::DistanceAlong(*c, from, axis), length);
            StrikeHurtbox(*hurtbox, bx::Vec3(from + axis * along));
            // The final hit may have put this beam back in the pool, so the remaining colliders
            // are left alone.
            if (isEndSkill) return;
        }
    }
}

// hitTime counts the small hits landed and lastHitTime spaces them out. The two are shared by all
// hurtboxes, so a second collider in the same frame gets no small hit of its own. Once the count
// reaches kSmallHits, the next contact lands the final record and ends the beam.
void KiBeam::StrikeHurtbox(const HitboxArea& hurtbox, bx::Vec3 point) {
    const double now = world().time().time;
    if (hitTime < ki_skill::kSmallHits) {
        if (now - lastHitTime > ki_skill::kSmallHitSpacing) {
            ++hitTime;
            lastHitTime = now;
            ki_skill::Strike(owner, hurtbox, hitNormal, point);
        }
        return;
    }
    isEndSkill = true;
    ki_skill::Strike(owner, hurtbox, hitData, point);
    Ended(false, false);
}

// With its move still running, the beam only reports and stays out of the pool. Alone, it returns
// itself through the owner's spawner, and the inPool test then covers a beam that is still out
// without returning one twice.
void KiBeam::Ended(bool isHitSuperSkill, bool isLosehitFight) {
    if (!isAlone) {
        ki_skill::Tell(owner, true, isHitSuperSkill, isLosehitFight);
        return;
    }
    bx::GameObject& self = gameObject();
    if (owner && owner->GetEffectSpam()) owner->GetEffectSpam()->DespawnTemplate(&self);
    auto* member = self.GetComponent<bx::PoolMember>();
    if (member && !member->inPool) world().pools().Return(&self);
}

// Looks a fixed distance from the start cap, whatever the beam's present length, and answers false
// before the first start.
bool KiBeam::CanHitOppenent() {
    if (!startPoint || !boxCollider2D) return false;
    const bx::Vec2 axis = GrowDirection();
    const bx::Vec2 center = startPoint->position().xy() + axis * (ki_skill::kLookAhead * 0.5f);
    return ki_skill::AnyHurtboxIn(world(), center, {ki_skill::kLookAhead, height}, startPoint->rotation(),
                                  targetMask, boxCollider2D, probe_);
}

void KiBeam::ReadFields(bx::FieldReader& fields) {
    BaseSkill::ReadFields(fields);
    fields.Read("height", height);
    fields.Read("moveSpeed", moveSpeed);
    fields.Read("startPoint", startPath_);
    fields.Read("midPoint", midPath_);
    fields.Read("endPoint", endPath_);
    // Written as a negation so that NaN is replaced as well.
    if (!(height > 0)) {
        fields.Error("height", "must be above 0; using 14");
        height = 14;
    }
    if (!(moveSpeed >= 0)) {
        fields.Error("moveSpeed", "must not be negative; using 200");
        moveSpeed = 200;
    }
}
