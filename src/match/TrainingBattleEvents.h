#pragma once
// What the training ground hears from its fighters: whose combo a reported hit counts for (both
// fighters are player fighters and report their own hits as the player's, so it tells the real
// victim apart and hands the hit to the battle HUD's counter of the attacker's side), and the end
// of a fight, which it only logs (the training ground has no result screen). The fighters find it
// in their world; the combo counts themselves are the HUD's.
#include <array>
#include <cstdint>

#include "fighter/IBattleEvents.h"
#include "platform/core/Component.h"

class BaseCharacter;
class InGameGUI;

class TrainingBattleEvents : public bx::Component, public IBattleHud, public IMatchEvents {
public:
    enum Side : uint8_t { kPlayer = 0, kDummy = 1 };
    // Seconds a combo counter lasts after its last hit: the battle HUD's hold and its fades.
    static constexpr float kComboTime = 1.7f;

    // Both fighters, so a report can be laid at the fighter that was really hit (both fighters
    // of the training ground are player fighters, and each reports its own hits as the player's).
    BaseCharacter* player = nullptr;
    BaseCharacter* dummy = nullptr;
    // The battle HUD whose counters count the combos; null: none are counted.
    InGameGUI* hud = nullptr;

    // Hits of side's running combo on the other fighter (the HUD's counter); 0 when none runs.
    int combo(Side side) const;
    // The longest combo of the session per side.
    int bestCombo(Side side) const { return best_[side]; }

    // ---- IBattleHud ---------------------------------------------------------------------------
    void OnP1GetHit() override;
    void OnP2GetHit() override;
    void ActEndFight(bool isPlayerWin) override;

    // ---- IMatchEvents -------------------------------------------------------------------------
    void BattleEnd(bool isWin) override;
    void RecordResult(bool isWin, int32_t currentHP) override;

protected:
    void Update() override;

private:
    // A hit was reported; fallbackVictim when the fighters' records cannot tell who took it.
    void CountHit(Side fallbackVictim);
    // Takes in the hit counts of both fighters as they are now.
    void SyncSeen();
    // "the player" or "the dummy": who lost the fight being reported.
    const char* Loser(bool playerLostByReport) const;

    std::array<int, 2> best_{};
    std::array<int32_t, 2> seenHits_{};  // lastHitTaken.count of player and dummy, last looked at
};
