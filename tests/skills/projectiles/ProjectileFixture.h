#pragma once
// Two fighters facing each other on a stage tagged "MAP" (-200..200 x 0..150), each with a body
// that projectiles can hurt (BoxCollider 9 x 28 + HitboxArea on the fighter's layer), its own
// effect spawner over the shared pool, and hit records of its own. Shots are taken from a
// fighter's spawner, placed, turned and started as a fighter's state does it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/hit/FighterHitComponents.h"
#include "framework/GameConfig.h"
#include "framework/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/pool/Pools.h"
#include "platform/templates/ComponentRegistry.h"
#include "skills/effects/EffectComponents.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/hit/HitboxArea.h"
#include "skills/projectiles/KiShot.h"
#include "skills/projectiles/ProjectileComponents.h"
#include "skills/stage/IStageBounds.h"
#include "support/WorldFixture.h"

namespace projectile_test {

inline constexpr const char* kKiBlast = "Skills/Projectiles/KiBlast";
inline constexpr const char* kCounterKi = "Skills/Projectiles/CounterKi";
inline constexpr const char* kSuperBlast = "Skills/Ultimates/KiBarrage";
inline constexpr const char* kBlastImpact = "KiImpact";         // the NORMAL_MOVE record's flash
inline constexpr const char* kCounterImpact = "HitFlashHeavy";  // the COUNTER_ATK record's flash
inline constexpr int kBlastDamage = 15, kCounterDamage = 30;
inline constexpr StageBounds kStage{.left = -200, .right = 200, .sky = 150, .ground = 0};

class TestStage : public bx::Component, public IStageBounds {
public:
    StageBounds stageBounds() const override { return kStage; }
};

// A fighter with the real hit path (damage, guard, counter) and no reaction states.
class Fighter : public BaseCharacter {
public:
    void SetRoot(bx::GameObject* root) { _trans = root; }
};

class ProjectileTest : public bx::test::WorldFixture {
protected:
    struct Side {
        Fighter* fighter = nullptr;
        CharacterInfo info;
    };

    void SetUp() override {
        WorldFixture::SetUp();
        bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
        bx::RegisterEngineComponents(registry);
        RegisterFighterHitComponents(registry);
        RegisterEffectComponents(registry);
        RegisterProjectileComponents(registry);
        stage_ = world().CreateObject("Stage");
        stage_->SetTag("MAP");
        stage_->AddComponent<TestStage>();
        Build(p1_, "P1", {-150, 20}, GameLayers::PLAYER_BODY, GameLayers::PLAYER_OP_MASK);
        Build(p2_, "P2", {150, 20}, GameLayers::NPC_BODY, GameLayers::NPC_OP_MASK);
        p1_.fighter->_oppenent = p2_.fighter;
        p2_.fighter->_oppenent = p1_.fighter;
        Step();
    }

    void Build(Side& side, const char* name, bx::Vec2 at, int bodyLayer, uint32_t opMask) {
        bx::GameObject* root = world().CreateObject(name);
        root->SetPosition(at);
        side.fighter = root->AddComponent<Fighter>();
        side.fighter->SetRoot(root);
        bx::GameObject* body = world().CreateObject("BODY", root);
        body->SetLayer(bodyLayer);
        body->AddComponent<bx::BoxCollider>()->SetSize({9, 28});
        body->AddComponent<HitboxArea>();
        world().CreateObject("SPRITE", body);
        side.fighter->bodyTrans = body;
        side.fighter->opMask = opMask;
        auto* fx = root->AddComponent<FighterEffectSpam>();
        fx->Init();
        side.fighter->effectSpam = fx;
        side.info.hitDataList = {
            Record(HitDataIndexName::NORMAL_MOVE, kBlastDamage, HitType::Normal, "Effects/Skills/KiImpact"),
            Record(HitDataIndexName::COUNTER_ATK, kCounterDamage, HitType::Broken,
                   "Effects/Fighter/HitFlashHeavy")};
        side.fighter->levelPowerInfo = {&side.info};
        side.fighter->maxHP = 1000;
        side.fighter->SetHP(1000);
    }

    static HitData Record(HitDataIndexName index, int dame, HitType type, const char* fx) {
        HitData hit;
        hit.index = index;
        hit.hitType = type;
        hit.dame = dame;
        hit.hitFx = fx;
        hit.pushForce = 100;
        hit.friction = 10;
        hit.stunTime = 0.25f;
        hit.moveTime = 0.08f;
        return hit;
    }

    // A shot of `path` from who's spawner at `at`, its right axis turned by degrees, started.
    KiShot* Fire(Fighter* who, const char* path, bx::Vec2 at, float degrees) {
        bx::GameObject* shot = who->effectSpam->SpawnTemplateAt(path, at);
        EXPECT_NE(shot, nullptr) << path;
        if (!shot) return nullptr;
        shot->SetRotation(degrees);
        auto* skill = shot->GetComponent<KiShot>();
        EXPECT_NE(skill, nullptr) << path;
        if (skill) skill->StartSkill(who);
        return skill;
    }

    static bool InPool(const KiShot* shot) {
        auto* member = shot->gameObject().GetComponent<bx::PoolMember>();
        return member && member->inPool;
    }
    static bx::Vec3 At(const KiShot* shot) { return shot->gameObject().position(); }

    // Steps until the shot is back in its pool (at most maxFrames); the frames it took and its
    // last position out of the pool.
    int UntilBack(KiShot* shot, int maxFrames, bx::Vec3* last = nullptr) {
        int frames = 0;
        while (!InPool(shot) && frames < maxFrames) {
            if (last) *last = At(shot);
            Step();
            ++frames;
        }
        return frames;
    }

    // The active effects named name (the impacts' roots).
    std::vector<bx::GameObject*> Shown(std::string_view name) {
        std::set<bx::GameObject*> seen;
        std::vector<bx::GameObject*> out;
        for (bx::Component* c : world().components()) {
            if (c->destroyed()) continue;
            bx::GameObject* o = &c->gameObject();
            if (o->name() == name && o->activeInHierarchy() && seen.insert(o).second) out.push_back(o);
        }
        return out;
    }

    int Damage(const Side& side) const { return 1000 - side.fighter->HP(); }

    bx::GameObject* stage_ = nullptr;
    Side p1_, p2_;
};

}  // namespace projectile_test
