#pragma once
// Two fighters facing each other on the ground (bodies 9 x 28 with a hurtbox, on the player's and
// the opponent's layers), each running a stand-in for its ultimate state that keeps the messages
// its projectile sends, and the beam and orb templates ready to launch the way an ultimate state
// does: placed, right axis along the attack, StartSkill(owner).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/hit/FighterHitComponents.h"
#include "fighter/states/BasicState.h"
#include "framework/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Drawables.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "skills/effects/EffectComponents.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/hit/HitboxArea.h"
#include "skills/hit/ReloadStateParam.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/FingerBeam.h"
#include "skills/projectiles/Kavoom.h"
#include "skills/projectiles/PowerOrb.h"
#include "support/WorldFixture.h"

namespace beam_test {

constexpr float kGroundY = 14;  // root height of a fighter standing on the ground
constexpr const char* kBeam = "Skills/Ultimates/Beam";
constexpr const char* kChargedBeam = "Skills/Ultimates/ChargedBeam";
constexpr const char* kOrb = "Skills/Ultimates/KiOrb";

// One SuperSkillReloadParam as the state received it.
struct Message {
    bool isEndSkill, isHitSuperSkill, isLosehitFight;
    bool operator==(const Message&) const = default;
};
constexpr Message kLocked{false, true, false};
constexpr Message kFinalHit{true, false, false};
constexpr Message kContestLost{true, true, true};

// Stands in for the ultimate state the fighter would be running (or, with another id, for the
// state it is in instead).
class RecordingStateWithId : public BasicState {
public:
    RecordingStateWithId(BaseCharacter* fighter, StateID id) : BasicState(fighter, id) {}
    std::vector<Message> messages;
    void ReloadState(ReloadStateParam* p) override {
        if (auto* s = dynamic_cast<SuperSkillReloadParam*>(p))
            messages.push_back({s->isEndSkill, s->isHitSuperSkill, s->isLosehitFight});
    }
};
class RecordingState : public RecordingStateWithId {
public:
    explicit RecordingState(BaseCharacter* fighter)
        : RecordingStateWithId(fighter, StateID::UltimateMoveStateID) {}
};

// A fighter that keeps the hits it takes and when.
class Target : public BaseCharacter {
public:
    struct Taken {
        HitDataIndexName index;
        double time;
        bx::Vec3 at;
    };
    std::vector<Taken> taken;
    void OnGetHit(const HitData& hit, bx::Vec3 position) override {
        taken.push_back({hit.index, world().time().time, position});
        BaseCharacter::OnGetHit(hit, position);
    }
    size_t Count(HitDataIndexName index) const {
        size_t n = 0;
        for (const Taken& t : taken) n += t.index == index;
        return n;
    }
};

// A ki blast as a beam sees it: tagged, on the skill layer, counting how often it is destroyed.
class StubBlast : public BaseSkill {
public:
    int destroyed = 0;
    void GetDestroy() override { ++destroyed; }
};

class BeamFixture : public bx::test::WorldFixture {
protected:
    struct Side {
        Target* fighter = nullptr;
        RecordingState* state = nullptr;
        FighterEffectSpam* effects = nullptr;
    };

    void SetUp() override {
        WorldFixture::SetUp();
        bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
        bx::RegisterEngineComponents(registry);
        RegisterFighterHitComponents(registry);
        RegisterEffectComponents(registry);
        RegisterBeamComponents(registry);
        // Small hits of 10, a final hit of 100; both flash on impact.
        for (auto [index, dame] : {std::pair{HitDataIndexName::ULTIMATE_MOVE_1, 10},
                                   std::pair{HitDataIndexName::ULTIMATE_MOVE_0, 100},
                                   std::pair{HitDataIndexName::ULTIMATE_MOVE_LOSE, 150}}) {
            HitData& h = level_.hitDataList.emplace_back();
            h.index = index;
            h.dame = dame;
            h.hitDirection = HitDirection::None;
            h.hitFx = "Effects/Fighter/HitFlash";
        }
        level_.maxHP = 100000;
    }
    // A fighter standing at x; the opponent's side is on the opponent's layers.
    Side MakeFighter(const std::string& name, bx::Vec2 at, bool opponentSide) {
        const int layer = opponentSide ? GameLayers::NPC_BODY : GameLayers::PLAYER_BODY;
        bx::GameObject* root = world().CreateObject(name);
        root->SetLayer(layer);
        root->SetPosition(at);
        Side side;
        side.fighter = root->AddComponent<Target>();
        side.fighter->opMask = opponentSide ? GameLayers::NPC_OP_MASK : GameLayers::PLAYER_OP_MASK;
        side.fighter->levelPowerInfo = {&level_};
        side.fighter->maxHP = level_.maxHP;
        side.fighter->SetHP(level_.maxHP);
        bx::GameObject* body = world().CreateObject("BODY", root);
        body->SetLayer(layer);
        body->AddComponent<bx::BoxCollider>()->SetSize({9, 28});
        body->AddComponent<HitboxArea>();
        world().CreateObject("SPRITE", body);
        side.effects = root->AddComponent<FighterEffectSpam>();
        side.effects->Init();
        side.fighter->effectSpam = side.effects;
        states_.push_back(std::make_unique<RecordingState>(side.fighter));
        side.state = states_.back().get();
        side.fighter->currentState = side.state;
        return side;
    }
    void MakeFacingFighters(float gap = 120, float opponentY = kGroundY, float playerY = kGroundY) {
        player = MakeFighter("PLAYER", {-gap / 2, playerY}, false);
        opponent = MakeFighter("NPC", {gap / 2, opponentY}, true);
        player.fighter->_oppenent = opponent.fighter;
        opponent.fighter->_oppenent = player.fighter;
    }

    // The template placed at `at` with its right axis along `direction`, started for its owner.
    template <class Skill>
    Skill* Launch(const char* path, const Side& owner, bx::Vec2 at, bx::Vec2 direction) {
        bx::GameObject* o = bx::Templates::Instantiate(world(), path);
        if (!o) return nullptr;
        o->SetPosition({at.x, at.y, 0});
        o->SetRotation(std::atan2(direction.y, direction.x) * bx::kRadToDeg);
        Skill* skill = o->GetComponent<Skill>();
        if (skill) skill->StartSkill(owner.fighter);
        return skill;
    }
    // Each fighter's beam from 10 units in front of it, toward the other.
    template <class Beam = KiBeam>
    std::pair<Beam*, Beam*> LaunchFacingBeams(const char* path = kBeam) {
        const bx::Vec2 p = player.fighter->gameObject().position().xy();
        const bx::Vec2 o = opponent.fighter->gameObject().position().xy();
        return {Launch<Beam>(path, player, {p.x + 10, kGroundY}, {1, 0}),
                Launch<Beam>(path, opponent, {o.x - 10, kGroundY}, {-1, 0})};
    }

    StubBlast* MakeBlast(bx::Vec2 at) {
        bx::GameObject* o = world().CreateObject("KiBlast");
        o->SetTag(BaseSkill::kKiBlastTag);
        o->SetLayer(GameLayers::SKILL);
        o->SetPosition(at);
        o->AddComponent<bx::BoxCollider>()->SetSize({6, 6});
        return o->AddComponent<StubBlast>();
    }

    // Steps until the condition holds, at most `frames` frames; true when it held.
    template <class Condition>
    bool StepUntil(Condition done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static float TipX(const KiBeam& beam) { return beam.endPoint->position().x; }

    Side player, opponent;
    CharacterInfo level_;

private:
    std::vector<std::unique_ptr<RecordingState>> states_;
};

}  // namespace beam_test
