#include "skills/projectiles/KiShot.h"

#include <algorithm>

#include "skills/hit/HitboxArea.h"
#include "skills/hit/ISkillOwner.h"
// The stage record is asked through the interface the fighters' movement asks it through.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/templates/FieldReader.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/stage/IStageBounds.h"

namespace {
spdlog::logger& skillLog() {
    static spdlog::logger& log = bx::log::Get("skills");
    return log;
}

constexpr const char* kStageTag = "MAP";
// Rays start this far in front of the shot's own box, so they never find the shot itself.
constexpr float kNoseGap = 0.01f;
}  // namespace

void KiShot::ReadFields(bx::FieldReader& fields) {
    BaseSkill::ReadFields(fields);
    fields.Read("moveSpeed", moveSpeed);
    fields.Read("lifeTime", lifeTime);
    if (!(moveSpeed > 0)) {
        fields.Error("moveSpeed", "should be above 0 world units per second; 500 used");
        moveSpeed = 500;
    }
    if (!(lifeTime > 0)) {
        fields.Error("lifeTime", "should be above 0 seconds; 5 used");
        lifeTime = 5;
    }
}

void KiShot::Awake() {
    _mTrans = &gameObject();
    collider_ = GetComponent<bx::BoxCollider>();
    if (!collider_) {
        skillLog().error("{}: {}: no BoxCollider; other projectiles cannot meet this shot",
                         gameObject().name(), KindName());
    }
}

void KiShot::StartSkill(ISkillOwner* skillOwner) {
    // Launched without coming out of a pool (a scene object): its life starts now.
    if (returned_) OnSpawned();
    BaseSkill::StartSkill(skillOwner);
    _mTrans = &gameObject();
    hitData = owner ? owner->GetHitData(HitRecord()) : nullptr;
    if (!hitData && !warned_) {
        warned_ = true;
        const size_t record = static_cast<size_t>(HitRecord());
        skillLog().error(
            "{}: {}: the owner '{}' has no {} record in hitDataList of its current power level; "
            "the shot deals no damage",
            gameObject().name(), KindName(), owner ? owner->GetOwnerObject().name() : "(none)",
            record < kHitDataIndexNames.size() ? kHitDataIndexNames[record] : "?");
    }
    if (hitData && owner && owner->GetEffectSpam())
        owner->GetEffectSpam()->AddNewTemplate(hitData->hitFx, kImpactPreload, kImpactLimit);
    FindStage();
    flying_ = true;
}

void KiShot::OnSpawned() {
    isCollider = false;
    remaining_ = lifeTime;
    returned_ = false;
    flying_ = false;
}

void KiShot::OnDespawned() {
    if (returned_) return;
    returned_ = true;
    flying_ = false;
    if (isCollider) ShowImpact();
}

void KiShot::Update() {
    if (returned_) return;
    const float dt = world().time().deltaTime;
    remaining_ -= dt;
    if (remaining_ <= 0) {
        ReturnToPool();  // timed out: no impact
        return;
    }
    if (!flying_) return;

    const bx::Vec2 dir = _mTrans->right();
    const float length = moveSpeed * dt;
    if (length > 0) {
        // From the nose of the shot's own box, one step ahead; shots it flies through are
        // skipped so that what lies behind them is still found this frame.
        bx::Vec2 center = collider_ ? collider_->WorldCenter() : _mTrans->position().xy();
        const float nose = collider_ ? ExitDistance(*collider_, center, dir) + kNoseGap : 0;
        const bx::Vec2 origin = center + dir * nose;
        bx::Physics2D& physics = world().physics();
        float start = 0;
        for (int i = 0; i < kMaxPassThrough && start < length; ++i) {
            const bx::RaycastHit hit = physics.Raycast(origin + dir * start, dir, length - start, targetMask);
            if (!hit) break;
            if (Reach(hit)) {
                ReturnToPool();
                return;
            }
            if (returned_) return;  // the meeting ended this shot after all
            start = ExitDistance(*hit.collider, origin, dir) + kNoseGap;
        }
    }
    _mTrans->Translate(bx::Vec3{dir * length});
    if (OutsideStage()) ReturnToPool();  // off screen: no impact
}

bool KiShot::Reach(const bx::RaycastHit& hit) {
    bx::GameObject& other = hit.collider->gameObject();
    if (other.tag() == kKiBlastTag) {
        if (MeetKiBlast(other.GetComponent<BaseSkill>()) == Meeting::PassThrough) return false;
        isCollider = true;
        return true;
    }
    if (auto* area = other.GetComponent<HitboxArea>()) {
        if (!area->parent) return false;  // a body without its fighter (logged by the area)
        isCollider = true;
        StrikeFighter(*area->parent);
        return true;
    }
    // Anything else on the target layers (a beam, an orb) stops the shot.
    isCollider = true;
    return true;
}

void KiShot::StrikeFighter(ISkillOwner& victim) {
    if (hitData) victim.OnGetHit(*hitData, _mTrans->position());
}

void KiShot::ReturnToPool() {
    if (returned_) return;
    flying_ = false;
    bx::GameObject& self = gameObject();
    if (owner && owner->GetEffectSpam()) owner->GetEffectSpam()->DespawnTemplate(&self);
    if (!returned_) {  // not through the owner's spawner (no owner, or a spawner never used)
        auto* member = self.GetComponent<bx::PoolMember>();
        if (member && !member->inPool) world().pools().Return(&self);
    }
    if (!returned_) {  // not pooled at all: just put away
        OnDespawned();
        self.SetActive(false);
    }
}

void KiShot::ShowImpact() {
    if (!hitData || hitData->hitFx.empty() || !owner || !owner->GetEffectSpam()) return;
    owner->GetEffectSpam()->SpawnTemplateAt(hitData->hitFx, gameObject().position());
}

float KiShot::ExitDistance(const bx::BoxCollider& collider, bx::Vec2 origin, bx::Vec2 dir) {
    bx::Vec2 corners[4];
    collider.WorldCorners(corners);
    float farthest = 0;
    for (const bx::Vec2& c : corners) farthest = std::max(farthest, (c - origin).Dot(dir));
    return farthest;
}

void KiShot::FindStage() {
    bx::GameObject* map = world().Resolve(stageObject_);
    if (!map || map->tag() != kStageTag || !map->activeInHierarchy()) {
        map = world().FindWithTag(kStageTag);
        stageObject_ = map ? map->handle() : bx::ObjectHandle{};
    }
    const IStageBounds* bounds = map ? map->GetComponent<IStageBounds>() : nullptr;
    stage_ = bounds ? bounds->stageBounds() : StageBounds{};
}

bool KiShot::OutsideStage() const {
    const bx::Vec3 p = _mTrans->position();
    return p.x < stage_.left - kStageMargin || p.x > stage_.right + kStageMargin ||
           p.y < stage_.ground - kStageMargin || p.y > stage_.sky + kStageMargin;
}
