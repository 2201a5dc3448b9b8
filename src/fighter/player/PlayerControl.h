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
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fighter/FighterControl.h"
#include "fighter/player/InputManager.h"
#include "fighter/player/PlayerStateFactory.h"

namespace bx {
class World;
}

class PlayerControl : public FighterControl {
public:
    static constexpr float kBoostHpFactor = 1.5f;
    static constexpr float kEasyHpFactor = 1.2f;

    // ---- Fields, in the order the fighter is described ------------------------------------------
    InputManager inputCtr;  // this frame's controls (the state set is FighterControl's)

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
    // The second player's fighter in a match of two players: the player's template moved to the
    // opponent's side (its tag, layers and masks), reading controls of its own. Null (logged) when
    // the template cannot be built.
    static PlayerControl* CreateOnOpponentSide(bx::World& world, const bx::Input* controls);
    bool opponentSide() const { return opponentSide_; }

    // A fresh input snapshot, then the shared set-up (FighterControl::InitFighter).
    void InitFighter(const std::vector<const CharacterInfo*>& _lvPowerInfo) override;
    // The player's states, from the state factory.
    void MakeFSM() override;
    // The current level at the start of a match: skin, KI (full with the KI booster, else half),
    // max HP (x1.5 with the HP booster, x1.2 on a saved EASY), HP (survival carries it over), def.
    void LoadLevelPower() override;

    // ---- Hits taken -----------------------------------------------------------------------------
    // The player's damage formula: x1.2 on a saved HELL, then x0.5 in the tutorial match, each
    // truncated; then the base takes it off HP.
    void OnGetDame(int32_t dame) override;

    // ---- End of the fight -----------------------------------------------------------------------
    // The match and the HUD learn the fight is lost, the opponent wins and this fighter enters its
    // dead state; then the base's death.
    void OnDead() override;

    // The haptics in use (never null): haptics, or the saved setting and the gamepads.
    Haptics& ActiveHaptics() const;
    // A level's max HP with the HP booster and, when applyEasy, the EASY factor; truncated.
    int32_t MaxHPFor(const CharacterInfo& level, bool applyEasy) const;

    // The player's side's rules as plain functions of the match's rules, so a fighter of another
    // class on the player's side (the computer, in computer-against-computer runs) plays by them.
    static int32_t PlayerMaxHP(const IFighterRules& rules, const CharacterInfo& level, bool applyEasy);
    // Damage after the player's formula (HELL, then the tutorial).
    static int32_t PlayerDamage(const IFighterRules& rules, int32_t dame);
    // KI, max HP, HP (survival's carried HP included) and def at the start of a match.
    static void ApplyStartingStats(BaseCharacter& fighter, const IFighterRules& rules,
                                   const CharacterInfo& level);

    // This frame's controls into inputCtr.
    void ReadControls() override;

protected:
    void ReportStateChange(StateID stateID) override;
    std::string_view NamePrefix() const override { return "Player_"; }
    std::unique_ptr<BasicState> MakeUltimateState(const CharacterInfo& level) override;
    int32_t LevelMaxHP(const CharacterInfo& level, bool scaled) const override {
        return MaxHPFor(level, scaled);
    }
    // A light pulse when the player has vibration on.
    void FeelHit() override;
    // The opponent's combo counter on the HUD.
    void CountHitOnHud() override;

private:
    const PlayerStateFactory& Factory() const;

    bool opponentSide_ = false;
};
