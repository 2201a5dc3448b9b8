#pragma once
// One power level of one fighter: statistics and the records every state reads. Authored as
// "CharacterInfo/<name>" (see CharacterInfoLibrary); read-only at run time and shared by every
// state that refers to it.
#include <cstdint>
#include <string>
#include <vector>

#include "fighter/data/SoundData.h"
#include "fighter/data/StateData.h"
#include "fighter/data/UltimateMoveData.h"
#include "platform/core/Math.h"
#include "skills/hit/HitData.h"

struct CharacterInfo {
    std::string fighterName;                    // display and identity; the scene object is "Player_" + this
    std::string AvataName;                      // HUD avatar image name
    std::string animatorController;             // skeleton skin shown at this power level
    int32_t maxHP = 1000;                       // base maximum HP, before boosts
    int32_t def = 0;                            // defence
    float maxKI = 100;                          // KI points
    bx::Vec2 moveSpd{300, 300};                 // walk/fly top speed per axis, world units per second
    bx::Color kiColor = bx::Color::White();     // aura while charging and transforming
    bx::Color ghostColor = bx::Color::White();  // authored afterimage colour
    NormalMoveData normalMoveData;
    UltimateMoveData ultimateMoveData;
    UltimateMoveS1Data ultimateMoveS1Data;
    UltimateMoveS2Data ultimateMoveS2Data;
    UltimateMoveS3Data ultimateMoveS3Data;
    SuperMoveData superMoveData;
    ChargeEnergyData chargeEnergyData;
    std::vector<AtkStateData> atkData;  // one per combo step, index = combo index
    CounterStateData counterStateData;
    DashStateData dashStateData;
    std::vector<HitData> hitDataList;  // looked up by HitData::index, first match wins
    std::vector<SoundData> soundData;
    std::string ultimateCustom;                // "S1", "S2", "S3"; anything else: the default ultimate kind
    std::vector<std::string> comboAttackList;  // animation names of the combo steps; empty: standard
};
