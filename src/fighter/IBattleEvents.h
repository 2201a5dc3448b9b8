#pragma once
// What the fighters tell the match around them: the battle HUD (combo counters, the end of the
// fight, the fallen body landing) and the match manager (the result). Both sit above the fighters,
// so the fighters only see these interfaces; the battle scene's pieces implement them and the
// fighter finds them in its world when it is set up (and tolerates having none, e.g. in tests).
#include <cstdint>

class IBattleHud {
public:
    virtual ~IBattleHud() = default;
    // The player's fighter was hit: the opponent's combo counter counts up.
    virtual void OnP1GetHit() {}
    // The opponent was hit: the player's combo counter counts up.
    virtual void OnP2GetHit() {}
    // The end-of-fight sequence, from the loser's death.
    virtual void ActEndFight(bool /*isPlayerWin*/) {}
    // Survival: the opponent fell but the run goes on.
    virtual void ActShowNewEnemy() {}
    // The push button of a beam contest: shown when the player's beam locks, hidden when the
    // contest is over.
    virtual void ShowPushButton(bool /*show*/) {}
    // Set by the dead states when the fallen body lands; cleared by the end sequences.
    bool startShowDeadOne = false;
};

class IMatchEvents {
public:
    virtual ~IMatchEvents() = default;
    // The fight is decided: the win or lose banner.
    virtual void BattleEnd(bool /*isWin*/) {}
    // The player's fighter won (isWin) or lost, with the HP it ended on (carried into survival).
    virtual void RecordResult(bool /*isWin*/, int32_t /*currentHP*/) {}
    // The computer won: the player lost, and the HP carried into survival stays as it was.
    virtual void RecordLoss() {}
};
