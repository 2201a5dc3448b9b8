#pragma once
// What the player's fighter and the computer's fighter share beyond BaseCharacter: the state set,
// the assembly from the fighter template, the statistics of a power level and the power-up, the
// skin, the facing of hits taken and the hand-over to the reaction states. The two fighter classes
// differ only in where their decisions come from (controls or AI), their name, their HP and damage
// formulas and how the end of the fight and a hit are reported; those are the hooks below.
//
// The state classes work on this base, so one class per state serves both fighters; where the
// player's state reads its controls, the computer's twin overrides that step to ask its AI.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "platform/core/Routine.h"

class FighterControl : public BaseCharacter {
public:
    // Two fighters carry a permanent extra effect of their own.
    static constexpr std::string_view kUltraFighters[] = {"Ultra Tesk Daro", "Ultra Tesk Velko"};
    static constexpr size_t kComboSlots = 6;    // steps 0..3 used (GameConfig::MAX_ATK_COMBO), 4 and 5 empty
    static constexpr int kHitFlashPreload = 3;  // instances of each hit record's impact effect made ahead

    // ---- The state set, built once by MakeFSM ---------------------------------------------------
    std::unique_ptr<BasicState> idleState;
    std::unique_ptr<BasicState> moveState;
    std::array<std::unique_ptr<BasicState>, kComboSlots> atkComboState;
    std::unique_ptr<BasicState> dashState;
    std::unique_ptr<BasicState> blockState;
    std::unique_ptr<BasicState> counterState;
    std::unique_ptr<BasicState> chargeEnergyState;
    std::unique_ptr<BasicState> normalMoveState;
    std::unique_ptr<BasicState>
        ultimateMoveState;  // of the kind the current level names; replaced on power-up
    std::unique_ptr<BasicState> superMoveState;
    std::unique_ptr<BasicState> hitNormalState;
    std::unique_ptr<BasicState> hitHardState;
    std::unique_ptr<BasicState> deadState;
    std::unique_ptr<BasicState> winState;

    // ---- Set-up ---------------------------------------------------------------------------------
    // Takes the power levels (null records are logged and left out), finds the match's rules and
    // battle pieces, builds the fighter, its states and level 0's statistics, and ends in a
    // NullState.
    void InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) override;
    // Aura off, idle, and the effect spawner learns the body's size.
    void StartFight() override;
    // Names the object (NamePrefix + fighter name), finds the body, the marker point and the
    // sibling components, and normalises the body's scale.
    void MakeFighter();
    virtual void MakeFSM() = 0;
    // Every state's record for the current level, and the level's hit effects made ahead.
    void LoadStateData();
    // The current level at the start of a match (each fighter has its own HP and KI rules).
    virtual void LoadLevelPower() = 0;
    // A transformation to the next level: keeps the damage taken, gains the difference in max HP
    // (LevelMaxHP), a new ultimate state of the level's kind. At the last level nothing changes.
    void PowerUpLevel();
    // Every later level made ahead at set-up: its ultimate state built and each state's record read
    // once (which registers the level's effects and projectiles with the pools), so a power-up in
    // the fight builds nothing. The current level's records are read again at the end.
    void PrepareLaterLevels();
    // HUD avatar of the current level, and the skin named animatorController.
    void ChangeAnimationController(std::string_view animatorController);
    // The skin follows 1 s into a transformation, while its animation plays.
    bx::Routine DelayChangSkin();

    // ---- Hits taken and the end of the fight ---------------------------------------------------
    // The base's sound and reaction, then: a hit with a direction shakes the camera (and, for the
    // player, the haptics); a hit that did not end in the guard counts on the HUD as the other
    // side's combo. Ignored once dead, and once won: the result of the fight is locked.
    void OnGetHit(const HitData& hit, bx::Vec3 position) override;
    // The winner's pose; nothing for a dead fighter.
    void OnWin() override;
    void OnPause() override;
    void OnResume() override;

    // The match's rules in use (never null after InitFighter).
    const IFighterRules& Rules() const;
    // Whether state is one of this fighter's real states (not missing, not a NullState stand-in).
    static bool IsPlayable(const BasicState* state);

protected:
    // Hands the hit to the normal or hard reaction state: restarts it when it runs, else enters it.
    void EnterHitReaction(const HitData& hit, StateID reaction) override;

    // ---- Hooks of the two fighter classes -------------------------------------------------------
    // "Player_" or "NPC_": the object's name is this followed by the fighter's name.
    virtual std::string_view NamePrefix() const = 0;
    // A new ultimate-move state of the kind level names (its ultimateCustom).
    virtual std::unique_ptr<BasicState> MakeUltimateState(const CharacterInfo& level) = 0;
    // A level's max HP: with the match's scaling for the level now in force (scaled), or the part
    // a power-up takes back out of the previous level (unscaled).
    virtual int32_t LevelMaxHP(const CharacterInfo& level, bool scaled) const = 0;
    // A hit with a direction reached this fighter (after the camera shake).
    virtual void FeelHit() {}
    // A hit that was not guarded: the HUD's combo counter of the other side.
    virtual void CountHitOnHud() {}

    NullState startState_{this};  // current from set-up until StartFight

private:
    void PauseSounds(bool pause);

    // An ultimate state replaced while it runs stays alive until the next replacement.
    std::unique_ptr<BasicState> retiredUltimate_;
    // The ultimate states of the later levels, by level, built by PrepareLaterLevels.
    std::vector<std::unique_ptr<BasicState>> laterUltimates_;
};
