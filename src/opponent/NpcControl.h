#pragma once
// The computer's fighter: the twin of the player's fighter without controls. Built from the
// template "Characters/AI" (which carries its AIControl) and set up by the match with InitFighter
// like the player's: the same assembly, the same kinds of states from the same records, the same
// movement, hits, animations and sounds (FighterControl). Where a player state reads the controls,
// the opponent's twin asks its AIControl. It reports none of its own switches, takes no boosters,
// and its HP is scaled by the saved difficulty and the tutorial.
//
//   auto* npc = Templates::Instantiate(world, "Characters/AI")->GetComponent<NpcControl>();
//   npc->hub = &p2Hub;             // before InitFighter; may stay null
//   npc->aiRecord = &record;       // the AI-table row the game manager drew; null: the defaults
//   npc->InitFighter(levels);      // ends in its NullState
//   npc->_oppenent = player; ...; npc->StartFight();
//
// On the player's side (computer-against-computer runs: the balancing runs and their tests) the
// same fighter and the same AI decide for the player: NpcControl::CreateOnPlayerSide puts it on
// the player's layers and tag, and from then on it plays as the player's fighter is played to the
// opponent: it reports each of its switches to the opponent's AI, lives by the player's HP and
// damage rules, counts its hits taken on the player's HUD panel and ends the fight as the player's
// fighter does (the match learns a loss from its death).
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fighter/FighterControl.h"
#include "platform/core/Math.h"

namespace bx {
class World;
}
class AIControl;
struct AIParam;
class NPCMoveState;
class NPCBlockState;
class NPCDashState;
class NPCNormalMoveState;

class NpcControl : public FighterControl {
public:
    static constexpr float kHellHpFactor = 1.2f;        // max HP on a saved HELL
    static constexpr float kTutorialHpFactor = 0.25f;   // max HP in the tutorial match (after HELL)
    static constexpr float kPowerBoosterDamage = 1.3f;  // damage taken while the player's power booster is on

    // What the computer has done this fight, counted as it starts each action (the training
    // overlay and the difficulty tests read it).
    struct ActionTally {
        int combo = 0;  // combos begun (entries of the first step)
        int superMove = 0;
        int counter = 0;
        int answer = 0;     // alerts of the player's moves answered (a guard, a teleport, a task)
        int guard = 0;      // entries of the guard
        int teleport = 0;   // teleports, chained ones included
        int kiShot = 0;     // ki shots, repeated ones included
        int charge = 0;     // entries of the charge state
        int transform = 0;  // power-ups
        int ultimate = 0;   // entries of the ultimate state
    };

    // ---- Fields beyond the state set --------------------------------------------------------------
    AIControl* aiControl = nullptr;     // the decision component on this object (added when missing)
    const AIParam* aiRecord = nullptr;  // set before InitFighter; null: the AI's defaults
    ActionTally tally;

    // The typed twins the AI drives (the same objects as moveState and the others).
    NPCMoveState* npcMoveState = nullptr;
    NPCBlockState* npcBlockState = nullptr;
    NPCDashState* npcDashState = nullptr;
    NPCNormalMoveState* npcNormalMoveState = nullptr;

    // ---- Set-up ---------------------------------------------------------------------------------
    // The computer's fighter from the template "Characters/AI" with its NpcControl, AIControl and
    // the body's projectile hurtbox added (the template is the fighter area's body; the opponent's
    // pieces join it here, so it builds without the opponent's components registered). Its opMask is the mask
    // the template's movement controller names as the enemy's. Null (logged) when it cannot be built.
    static NpcControl* Create(bx::World& world);
    // The same fighter for the player's side: the template's layers, tag and masks turned to the
    // player's, and playerSide set. Null (logged) when it cannot be built.
    static NpcControl* CreateOnPlayerSide(bx::World& world);

    // Whether the computer plays the player's side (set by CreateOnPlayerSide, before InitFighter).
    bool playerSide() const { return playerSide_; }

    // Finds its AIControl (InitData with aiRecord), then the shared set-up.
    void InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) override;
    void MakeFSM() override;
    // Skin, KI half full, max HP (x1.2 on a saved HELL, then x0.25 in the tutorial, each
    // truncated), def.
    void LoadLevelPower() override;
    // A level's max HP with the difficulty and tutorial factors.
    int32_t ScaledMaxHP(const CharacterInfo& level) const;

    // ---- What the player's side tells it ----------------------------------------------------------
    void AlertAI(StateID stateID) override;
    void AlertUltimateMove() override;

    // KI at or above its maximum (charging passes the maximum by a fraction, so never equality).
    bool IsMaxKi() const { return KI() >= maxKI; }
    // Unit vector toward the player (the direction of its shots).
    bx::Vec3 GetSkillDirection() const { return GetOpDirection(); }

    // ---- Hits taken and the end of the fight ----------------------------------------------------
    // x1.3 (rounded) while the player's power booster is on.
    void OnGetDame(int32_t dame) override;
    // Survival with enemies left: the HUD shows the next one and the match goes on. Otherwise the
    // player wins and the match and the HUD learn the fight is won. Then the dead state, and the
    // base's death. A pending change of the AI is dropped.
    void OnDead() override;
    // The pending change is dropped (the winner does not attack the fallen), then the win pose.
    void OnWin() override;
    // Per frame: the state's step and its check (where the AI decides), then the alerts go.
    void StepState() override;

protected:
    void ReportStateChange(StateID stateID) override;
    std::string_view NamePrefix() const override { return playerSide_ ? "Player_" : "NPC_"; }
    std::unique_ptr<BasicState> MakeUltimateState(const CharacterInfo& level) override;
    int32_t LevelMaxHP(const CharacterInfo& level, bool scaled) const override;
    // The player's combo counter on the HUD, or on the player's side the opponent's (no vibration
    // for the computer's hits).
    void CountHitOnHud() override;

private:
    bool playerSide_ = false;
};
