#pragma once
// The numbers of the action, attack and movement states, one record per power level.
#include <vector>

#include "fighter/data/SpawnRecords.h"
#include "skills/hit/SoundIndex.h"

// One step of the melee combo.
struct AtkStateData {
    float spdMax = 0;                        // initial lunge speed, world units per second
    SoundIndex atkSound = SoundIndex::None;  // on entry
    float friction = 0;                      // lunge deceleration, world units per second squared
    float moveTime = 0;                      // lunge duration, s
    float endTime = 0;                       // step length, s
    float changeTime = 0;                    // time after which the next input is taken, s
};

struct CounterStateData {
    float spd = 0;          // initial lunge speed, world units per second
    float moveTime = 0;     // lunge duration, s
    float friction = 0;     // per-frame speed multiplier of the lunge
    float endTime = 0;      // length when no counter happens, s
    float counterTime = 0;  // length after a counter, s
    std::vector<Projectile> projectile;
    std::vector<ParticleEffect> particleFx;
};

// Teleport next to the opponent.
struct DashStateData {
    float waitTime = 0;    // from the start until the fighter reappears, s
    float changeTime = 0;  // after which another dash may be chained, s
    float endTime = 0;     // state length, s
    float kiCost = 0;      // KI points
};

struct ChargeEnergyData {
    float recoverySpd = 0;   // KI points per second
    float waitTime = 0;      // s
    float tranformTime = 0;  // s
};

// The ki blast.
struct NormalMoveData {
    Projectile projectile;
    ParticleEffect particleFx;  // muzzle effect
    float endTime = 0;          // state length, s
    float kiCost = 0;           // KI points
};

// A dash strike with a follow-up.
struct SuperMoveData {
    SoundIndex pushSound = SoundIndex::None;  // the dash
    SoundIndex atkSound = SoundIndex::None;   // the follow-up strike
    float moveTime = 0;                       // dash duration, s
    float endMoveTime = 0;                    // length when the dash misses, s
    float endAtkTime = 0;                     // length of the follow-up after a connect, s
    float spdMax = 0;                         // initial dash speed, world units per second
    float friction = 0;                       // dash decay per second, proportional to speed
};
