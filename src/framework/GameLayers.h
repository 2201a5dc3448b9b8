#pragma once
// The physics layers of a fight, in one place: the fighter templates ("Characters/PLAYER",
// "Characters/AI") author these numbers, and the content test checks that they agree.
#include <cstdint>

namespace GameLayers {

inline constexpr int PLAYER_BODY = 8;  // the player's "BODY" box: what the opponent's hits look for
inline constexpr int NPC_BODY = 9;     // the opponent's "BODY" box
// Ki blasts, beams and orbs of both fighters share one layer, so that two beams can meet in a
// struggle; a projectile also targets its owner's opMask (the other fighter's body).
inline constexpr int SKILL = 10;
inline constexpr int PLAYER_ATTACK = 11;  // the player's melee attack box ("ATK_COLLIDER")
inline constexpr int NPC_ATTACK = 12;     // the opponent's melee attack box

constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}

// What each fighter strikes at: the other fighter's body (opMask, EnemyMask, the attack box's mask).
inline constexpr uint32_t PLAYER_OP_MASK = Bit(NPC_BODY);
inline constexpr uint32_t NPC_OP_MASK = Bit(PLAYER_BODY);

}  // namespace GameLayers
