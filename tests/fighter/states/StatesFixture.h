#pragma once
// The player's fighter from the template "Characters/PLAYER" with the basic action states, on a
// stage tagged "MAP" from -200 to 200 in x and 0 to 150 in y, facing an opponent that records
// what it is told (or, for the tests that need a body to strike, a second fighter from the same
// template). Input comes from a script the test writes frame by frame; power levels are made in the
// test so that every number a test checks is read from the record it set.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/IFighterRules.h"
#include "fighter/animation/BonvexAnimator.h"
#include "fighter/animation/FighterAnimationComponents.h"
#include "fighter/hit/CheckAtkCollider.h"
#include "fighter/hit/FighterHitComponents.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/movement/FighterMovementComponents.h"
#include "fighter/player/PlayerComponents.h"
#include "fighter/player/PlayerControl.h"
#include "fighter/player/PlayerStateFactory.h"
#include "fighter/states/PlayerBasicStates.h"
#include "framework/GameLayers.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "skills/camera/CameraControl.h"
#include "skills/effects/EffectComponents.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/ProjectileComponents.h"
#include "skills/stage/IStageBounds.h"
#include "support/WorldFixture.h"

namespace states_test {

using Anim = AnimationIndex::eAnimationIndex;
using bx::InputAxis;
using bx::InputButton;

constexpr StageBounds kStage{.left = -200, .right = 200, .sky = 150, .ground = 0};
constexpr float kHalfBodyHeight = 14;  // "BODY" of the template is 9 x 28
constexpr float kGroundY =
    kStage.ground + kHalfBodyHeight;  // root height of a fighter standing on the ground
constexpr float kFrame = 1.0f / 60.0f;

class TestStage : public bx::Component, public IStageBounds {
public:
    StageBounds stageBounds() const override { return kStage; }
};

struct Rules : IFighterRules {
    GameMode gameMode() const override { return GameMode::ARCADE; }
    GameDifficult savedDifficult() const override { return GameDifficult::MEDIUM; }
};

// The computer's side: only what the player's states read of it, and what it is told.
class Opponent : public BaseCharacter {
public:
    std::vector<StateID> told;
    void AlertAI(StateID id) override { told.push_back(id); }
};

// The battle camera as the charge state sees it.
class ShakeCounter : public CameraControl {
public:
    int shortShakes = 0;
    void ShakeShort() override { ++shortShakes; }
};

class StatesTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
        bx::RegisterEngineComponents(registry);
        RegisterFighterMovementComponents(registry);
        RegisterFighterAnimationComponents(registry);
        RegisterFighterHitComponents(registry);
        RegisterPlayerComponents(registry);
        RegisterEffectComponents(registry);
        RegisterProjectileComponents(registry);
        RegisterBeamComponents(registry);
        RegisterPlayerBasicStates(factory_);

        bx::GameObject* stage = world().CreateObject("Stage");
        stage->SetTag("MAP");
        stage->AddComponent<TestStage>();
        // Made after the test's data directory is in place: it reads the keyboard layout.
        input_ = std::make_unique<bx::Input>();
        input_->AddSource(&script_);
        bx::AttachInput(world(), *input_);
    }

    void TearDown() override {
        WorldFixture::TearDown();
        input_.reset();
        npcInput_.reset();
    }

    // Level i of a three-level fighter; every value differs by level.
    CharacterInfo& AddLevel() {
        const int i = static_cast<int>(levels_.size());
        const float f = static_cast<float>(i);
        static constexpr const char* kSkins[] = {"bexor", "bexor_lv2", "bexor_lv3", "bexor"};
        CharacterInfo& level = levels_.emplace_back();
        level.fighterName = "Tester";
        level.animatorController = kSkins[i % 4];
        level.maxHP = 1000 + 200 * i;
        level.maxKI = 100 + 20 * f;
        level.moveSpd = {300 + 10 * f, 260 + 10 * f};
        level.kiColor = {0.2f * f, 0.5f, 1.0f - 0.2f * f, 1};
        level.normalMoveData.particleFx = {"Effects/Demo/Sparks", 0.1f, {6, 3, 0}, true};
        level.normalMoveData.projectile = {"Skills/Projectiles/KiBlast", 0.15f + 0.05f * f, {7, 2, 0}, true};
        level.normalMoveData.endTime = 0.45f;
        level.normalMoveData.kiCost = 5 + f;
        level.dashStateData = {.waitTime = 0.2f, .changeTime = 0.35f, .endTime = 0.5f, .kiCost = 10 + f};
        level.chargeEnergyData = {
            .recoverySpd = 25 + 10 * f, .waitTime = 0.3f, .tranformTime = 1.0f + 0.5f * f};
        // The combo: steps 0-2 short, the finisher longer; each step waits before it chains.
        for (int step = 0; step < 4; ++step) {
            const float s = static_cast<float>(step);
            const bool last = step == 3;
            level.atkData.push_back({.spdMax = 420 + 20 * s + 10 * f,
                                     .atkSound = last ? SoundIndex::ATK_3 : SoundIndex::ATK_1,
                                     .friction = 2400 - 50 * s,
                                     .moveTime = 0.1f + 0.01f * s,
                                     .endTime = last ? 0.6f : 0.4f + 0.01f * s,
                                     .changeTime = last ? 0.4f : 0.22f + 0.01f * s});
        }
        level.comboAttackList.assign(4, "");
        level.superMoveData = {.pushSound = SoundIndex::TELEPORT,
                               .atkSound = SoundIndex::ATK_3,
                               .moveTime = 0.25f,
                               .endMoveTime = 0.6f + 0.05f * f,
                               .endAtkTime = 0.8f + 0.05f * f,
                               .spdMax = 1400 + 100 * f,
                               .friction = 6};
        // Counter shots and effects are added by the tests that look at them.
        CounterStateData& counter = level.counterStateData;
        counter.spd = 900 + 50 * f;
        counter.moveTime = 0.15f;
        counter.friction = 0.85f;
        counter.endTime = 0.6f;
        counter.counterTime = 0.9f;
        // The melee records, counterable except the strike-back; no impact effects.
        const auto hit = [&](HitDataIndexName index, int32_t dame, HitType type = HitType::Normal) {
            HitData& h = level.hitDataList.emplace_back();
            h.index = index;
            h.hitType = type;
            h.dame = dame + 5 * i;
            h.pushForce = 60;
            h.friction = 4;
            h.stunTime = 0.4f;
            h.moveTime = 0.15f;
            h.canCounter = index != HitDataIndexName::COUNTER;
        };
        hit(HitDataIndexName::ATK_COMBO_1, 20);
        hit(HitDataIndexName::ATK_COMBO_2, 22);
        hit(HitDataIndexName::ATK_COMBO_3, 24);
        hit(HitDataIndexName::ATK_COMBO_4, 40, HitType::Hard);
        hit(HitDataIndexName::SUPER_ATK_PUSH, 30);
        hit(HitDataIndexName::SUPER_ATK_1, 50, HitType::Hard);
        hit(HitDataIndexName::COUNTER, 35);
        hit(HitDataIndexName::COUNTER_ATK, 15);
        return level;
    }

    // The fighter at the left, grounded, and the opponent at the right; the fight has started.
    void Build(int levelCount = 3, bx::Vec2 playerAt = {-60, kGroundY},
               bx::Vec2 opponentAt = {60, kGroundY}) {
        while (static_cast<int>(levels_.size()) < levelCount) AddLevel();
        bx::GameObject* root = bx::Templates::Instantiate(world(), "Characters/PLAYER");
        ASSERT_NE(root, nullptr);
        root->SetPosition(playerAt);
        player_ = root->GetComponent<PlayerControl>();
        ASSERT_NE(player_, nullptr);
        player_->rules = &rules_;
        player_->stateFactory = &factory_;
        player_->inputCtr.SetSource(input_.get());
        auto* fx = root->GetComponent<FighterEffectSpam>();
        ASSERT_NE(fx, nullptr);
        fx->auraTemplate.templatePath = "Effects/Fighter/KiAura";
        fx->tranformAuraTemplate.templatePath = "Effects/Fighter/TransformAura";

        bx::GameObject* npc = world().CreateObject("NPC");
        npc->SetPosition(opponentAt);
        opponent_ = npc->AddComponent<Opponent>();
        player_->_oppenent = opponent_;
        opponent_->_oppenent = player_;

        std::vector<const CharacterInfo*> levels;
        for (int i = 0; i < levelCount; ++i) levels.push_back(&levels_[static_cast<size_t>(i)]);
        player_->InitFighter(levels);
        player_->StartFight();
        Step();  // the controller's first contact check
    }

    // A second fighter from the same template in place of the recording opponent, as the match
    // builds the computer's side: on the opponent's layers, striking at the player's body, standing
    // idle without controls. Call after Build.
    PlayerControl* BuildRealOpponent(bx::Vec2 at) {
        bx::GameObject* root = bx::Templates::Instantiate(world(), "Characters/PLAYER");
        if (!root) return nullptr;
        root->SetLayer(GameLayers::NPC_BODY);
        if (bx::GameObject* body = root->FindChild("BODY")) body->SetLayer(GameLayers::NPC_BODY);
        if (bx::GameObject* atk = root->FindChild("BODY/ATK_COLLIDER")) {
            atk->SetLayer(GameLayers::NPC_ATTACK);
            if (auto* box = atk->GetComponent<CheckAtkCollider>()) box->opMask = GameLayers::NPC_OP_MASK;
        }
        root->SetPosition(at);
        auto* npc = root->GetComponent<PlayerControl>();
        npc->opMask = GameLayers::NPC_OP_MASK;
        if (auto* mover = root->GetComponent<FighterMoveController2D>())
            mover->EnemyMask = GameLayers::NPC_OP_MASK;
        npc->rules = &rules_;
        npc->stateFactory = &factory_;
        npcInput_ = std::make_unique<bx::Input>();  // no sources: nothing is ever pressed
        npc->inputCtr.SetSource(npcInput_.get());
        npcLevel_ = levels_.front();
        npc->InitFighter({&npcLevel_});
        player_->_oppenent = npc;
        npc->_oppenent = player_;
        npc->StartFight();
        Step();
        return npc;
    }

    // ---- Input, from the next frame on ----------------------------------------------------------
    void Hold(InputButton b) { script_.Press(script_.frame(), b); }
    void Let(InputButton b) { script_.Release(script_.frame(), b); }
    void Tap(InputButton b) { script_.Tap(script_.frame(), b); }
    void Stick(float x, float y) {
        script_.SetAxis(script_.frame(), InputAxis::Horizontal, x);
        script_.SetAxis(script_.frame(), InputAxis::Vertical, y);
    }

    // ---- What the fighter shows -----------------------------------------------------------------
    StateID state() const { return player_->stateID(); }
    Anim animation() const { return player_->animator->mCurrentAnimationIndex; }
    bx::Vec3 position() const { return player_->gameObject().position(); }
    const CharacterInfo& level() const { return *player_->currentPowerData(); }
    // Frames until at least seconds of game time have passed.
    static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.999f); }

    Rules rules_;
    PlayerStateFactory factory_;
    std::unique_ptr<bx::Input> input_;
    std::unique_ptr<bx::Input> npcInput_;
    CharacterInfo npcLevel_;
    bx::ScriptedInput script_;
    std::deque<CharacterInfo> levels_;
    PlayerControl* player_ = nullptr;
    Opponent* opponent_ = nullptr;
};

}  // namespace states_test
