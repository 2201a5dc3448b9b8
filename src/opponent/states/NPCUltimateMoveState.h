#pragma once
// The opponent's ultimate move, for now one stand-in for all four kinds until the opponent's
// ultimate states join (they follow the player's): it is chosen and rebuilt by the level's
// ultimateCustom like them, can be entered with the kind's KI cost, pays it, charges with the
// fighter open to the teleport attack (telling the player once, as the real ones do), and ends by
// time. It launches no projectile.
#include <string>

#include "fighter/states/PlayerState.h"

class NpcControl;

class NPCUltimateMoveState : public PlayerState {
public:
    enum class Kind : uint8_t { Default, S1, S2, S3 };
    // The kind a level's ultimateCustom names: "S1", "S2", "S3", else the default.
    static Kind KindFor(const std::string& ultimateCustom);

    NPCUltimateMoveState(NpcControl* parent, Kind kind);

    const Kind kind;
    float _runStateTime = 0;     // seconds since entry
    float kiCost = 0;            // KI points, of the kind's record
    float chargeEnergyTime = 0;  // seconds open to the teleport attack
    float endTime = 0;           // seconds the move lasts
    std::string animationName;   // the kind's animation

    void LoadData() override;
    // Enough KI for the kind's cost.
    bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    // Idle after endTime.
    void CheckNextState() override;
    // Closed to the teleport attack again; the AI's task is complete.
    void ExitState() override;

private:
    NpcControl& npc() const;
};
