#pragma once
// The four kinds of ultimate move; a power level picks one through CharacterInfo::ultimateCustom.
#include <cstdint>
#include <string>
#include <vector>

#include "fighter/data/SpawnRecords.h"

// The default kind.
struct UltimateMoveData {
    Projectile projectile;
    std::vector<ParticleEffect> prepareFx;
    std::vector<ParticleEffect> auraFx;
    float endTime = 0;           // state length, s
    float chargeEnergyTime = 0;  // vulnerable charge phase, s
    float pushSpeed = 0;         // beam push per tap in a struggle, world units
    float kiCost = 0;            // KI points
    std::string animationName;   // played as the ultimate-skill animation
    bool isShowAura = false;
};

// "S1": a charged single beam with a beam struggle.
struct UltimateMoveS1Data {
    Projectile projectile;
    float endTime = 0;
    float chargeEnergyTime = 0;
    float pushSpeed = 0;
    std::string animationName;
    float kiCost = 0;
    bool isShowAura = false;
};

// "S2": a barrage of projectiles.
struct UltimateMoveS2Data : UltimateMoveS1Data {
    int32_t numProjectile = 2;  // shots, at least 2 (the loader refuses fewer)
    bool randomPos = false;
    ParticleEffect chargeAuraTemplate;
};

// "S3": a ring of projectiles around the fighter.
struct UltimateMoveS3Data : UltimateMoveS1Data {
    int32_t numProjectile = 8;  // blasts of the ring, at least 2 (the loader refuses fewer)
    ParticleEffect chargeAuraTemplate;
};
