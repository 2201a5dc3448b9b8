#pragma once
// The human player's fighter. Built from the template "Characters/PLAYER" and set up by the match
// with InitFighter: it finds its sibling components and body parts, makes one object of every
// player state (through PlayerStateFactory), applies the power level's statistics with the
// match's boosters and the saved difficulty, and then, once per frame, reads the controls into
// its snapshot and runs the current state. Every switch is reported to the opponent (AlertAI).
//
//   auto* player = Templates::Instantiate(world, "Characters/PLAYER")->GetComponent<PlayerControl>();
//   player->hub = &p1Hub;              // before InitFighter; may stay null
//   player->InitFighter(levels);       // ends in its NullState
//   player->_oppenent = npc; ...; player->StartFight();
//
// The match's rules come from `rules` when set before InitFighter, else from the IFighterRules
// component found in the world (the game manager's); without either, a fresh game's defaults.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/player/InputManager.h"
#include "fighter/player/PlayerStateFactory.h"
#include "platform/core/Routine.h"

class PlayerControl : public BaseCharacter {
public:
    // Two fighters carry a permanent extra effect of their own.
    static constexpr std::string_view kUltraFighters[] = {"Ultra Tesk Daro", "Ultra Tesk Velko"};
    static constexpr size_t kComboSlots = 6;  // steps 0..3 used (GameConfig::MAX_ATK_COMBO), 4 and 5 empty
    static constexpr float kBoostHpFactor = 1.5f;
    static constexpr float kEasyHpFactor = 1.2f;
    static constexpr int kHitFlashPreload = 3;  // instances of each hit record's impact effect made ahead

    // ---- Fields, in the order the fighter is described ------------------------------------------
    InputManager inputCtr;  // this frame's controls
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

    // Where the states come from; null: PlayerStateFactory::Shared().
    const PlayerStateFactory* stateFactory = nullptr;

    // The haptics of a hit taken: the player's vibration setting and a light pulse.
    class Haptics {
    public:
        virtual ~Haptics() = default;
        virtual bool vibrationOn() const = 0;
        virtual void LightPulse() = 0;
        // A timed vibration (an ultimate move's charge), amplitude 0..1, and its stop.
        virtual void Vibrate(float /*seconds*/, float /*amplitude*/) {}
        virtual void CancelVibration() {}
    };
    // Null: the setting saved in the player's preferences and the gamepads' rumble (tests and
    // tools set their own).
    Haptics* haptics = nullptr;

    // ---- Set-up ---------------------------------------------------------------------------------
    // Takes the power levels (null records are logged and left out), builds the fighter, its
    // states and level 0's statistics, and ends in a NullState.
    void InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) override;
    // Aura off, idle, and the effect spawner learns the body's size.
    void StartFight() override;
    void MakeFighter();
    void MakeFSM();
    void LoadStateData();
    // The current level at the start of a match: skin, KI (full with the KI booster, else half),
    // max HP (x1.5 with the HP booster, x1.2 on a saved EASY), HP (survival carries it over), def.
    void LoadLevelPower();
    // A transformation to the next level: keeps the damage taken, gains the difference in max HP.
    // At the last level nothing changes.
    void PowerUpLevel();
    // HUD avatar of the current level, and the skin named animatorController.
    void ChangeAnimationController(std::string_view animatorController);
    // The skin follows 1 s into a transformation, while its animation plays.
    bx::Routine DelayChangSkin();

    // ---- Hits taken -----------------------------------------------------------------------------
    // The base's sound and reaction, then: a hit with a direction shakes the camera and pulses the
    // haptics (when vibration is on); a hit that did not end in the guard counts on the HUD as
    // the opponent's combo. Ignored once dead, and once won.
    void OnGetHit(const HitData& hit, bx::Vec3 position) override;
    // The player's damage formula: x1.2 on a saved HELL, then x0.5 in the tutorial match, each
    // truncated; then the base takes it off HP.
    void OnGetDame(int32_t dame) override;

    // ---- End of the fight -----------------------------------------------------------------------
    void OnWin() override;
    // The match and the HUD learn the fight is lost, the opponent wins and this fighter enters its
    // dead state; then the base's death.
    void OnDead() override;
    void OnPause() override;
    void OnResume() override;

    // The haptics in use (never null): haptics, or the saved setting and the gamepads.
    Haptics& ActiveHaptics() const;

    // The match's rules in use (never null after InitFighter).
    const IFighterRules& Rules() const;
    // A level's max HP with the HP booster and, when applyEasy, the EASY factor; truncated.
    int32_t MaxHPFor(const CharacterInfo& level, bool applyEasy) const;

protected:
    void Update() override;
    void ReportStateChange(StateID stateID) override;
    // Hands the hit to the normal or hard reaction state: restarts it when it runs, else enters it.
    void EnterHitReaction(const HitData& hit, StateID reaction) override;

private:
    PlayerStateKind UltimateKind(const CharacterInfo& level) const;
    const PlayerStateFactory& Factory() const;
    void PauseSounds(bool pause);

    // An ultimate state replaced while it runs stays alive until the next replacement.
    std::unique_ptr<BasicState> retiredUltimate_;
    NullState startState_{this};  // current from set-up until StartFight
};
