// The shipped power-level records: every level the fighter table names loads cleanly, and the
// files on disk are what tools/gen_fighters.py writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fighter/ShippedFighterTable.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/GeneratorCheck.h"
#include "support/IsolatedTest.h"

namespace {

using fighter_test::ShippedTableFighters;

class ShippedFighterRecords : public bx::test::IsolatedTest {};

TEST_F(ShippedFighterRecords, EveryLevelTheFighterTableNamesLoadsWithoutAnyMessage) {
    const auto fighters = ShippedTableFighters();
    // Without a minimum, an empty table would skip the loops and most checks would pass with
    // nothing tested.
    ASSERT_GE(fighters.size(), 36u);
    bx::log::Capture capture;
    std::set<int> firstLevelHp;
    for (const auto& f : fighters) {
        SCOPED_TRACE(f.name);
        // Both values restart for each fighter, and levels are compared in table order. The
        // comparison is strict, so two levels with equal HP or KI fail.
        int previousHp = 0;
        float previousKi = 0;
        for (const auto& level : f.levels) {
            SCOPED_TRACE(level);
            ASSERT_TRUE(CharacterInfoLibrary::Exists(level));
            const CharacterInfo* info = CharacterInfoLibrary::Load(level);
            EXPECT_FALSE(info->fighterName.empty());
            EXPECT_FALSE(info->animatorController.empty());
            EXPECT_GT(info->maxHP, previousHp) << "a higher level must not be weaker";
            EXPECT_GT(info->maxKI, previousKi);
            EXPECT_EQ(info->atkData.size(), 4u);
            EXPECT_EQ(info->hitDataList.size(), 14u);
            EXPECT_EQ(info->soundData.size(), 18u);
            const std::set<std::string> kinds = {"", "S1", "S2", "S3"};
            EXPECT_TRUE(kinds.count(info->ultimateCustom)) << info->ultimateCustom;
            // The dash strike happens between waitTime and endTime, so that interval must not be
            // empty.
            EXPECT_GT(info->dashStateData.endTime, info->dashStateData.waitTime);
            previousHp = info->maxHP;
            previousKi = info->maxKI;
        }
        firstLevelHp.insert(CharacterInfoLibrary::Load(f.levels.front())->maxHP);
    }
    const auto lines = capture.Lines();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_GT(firstLevelHp.size(), 5u) << "fighters should differ";
}

// Every level can launch the ultimate it names: affordable, with a projectile out before the move
// ends and the charge phase inside it; across the roster every kind and both default projectiles
// are used.
TEST_F(ShippedFighterRecords, EveryLevelCarriesALaunchableUltimateAndTheRosterUsesEveryKind) {
    std::set<std::string> used;
    for (const auto& f : ShippedTableFighters()) {
        for (const auto& level : f.levels) {
            SCOPED_TRACE(level);
            const CharacterInfo& info = *CharacterInfoLibrary::Load(level);
            const std::string& kind = info.ultimateCustom;
            const bool named = kind == "S1" || kind == "S2" || kind == "S3";
            // The S2 and S3 data convert to the S1 type, so one reference reaches their shared
            // fields without a copy. When no kind is named it falls to the S1 data, which the
            // lines below then ignore in favour of ultimateMoveData.
            const UltimateMoveS1Data& s1 = kind == "S2"   ? info.ultimateMoveS2Data
                                           : kind == "S3" ? info.ultimateMoveS3Data
                                                          : info.ultimateMoveS1Data;
            const Projectile& p = named ? s1.projectile : info.ultimateMoveData.projectile;
            const float kiCost = named ? s1.kiCost : info.ultimateMoveData.kiCost;
            const float endTime = named ? s1.endTime : info.ultimateMoveData.endTime;
            const float charge = named ? s1.chargeEnergyTime : info.ultimateMoveData.chargeEnergyTime;
            EXPECT_TRUE(bx::Resources::Exists(p.templatePath)) << p.templatePath;
            EXPECT_GT(kiCost, 0);
            // With a maxKI of 100 the ultimate may cost at most 99.
            EXPECT_LE(kiCost, info.maxKI - 1) << "payable from the charge, below the KI that transforms";
            EXPECT_LT(p.timeCreate, endTime);
            EXPECT_GT(charge, 0);
            EXPECT_LE(charge, endTime);
            // A named ultimate counts by its kind, an unnamed one by its projectile template. The
            // final comparison is exact, so an unused kind fails and so does a new default
            // template.
            used.insert(named ? kind : p.templatePath);
        }
    }
    EXPECT_EQ(used,
              (std::set<std::string>{"S1", "S2", "S3", "Skills/Ultimates/Beam", "Skills/Ultimates/KiOrb"}));
}

TEST_F(ShippedFighterRecords, UltimateFormsCarryTheNamesTheirExtraEffectIsKeyedOn) {
    EXPECT_EQ(CharacterInfoLibrary::Load("DARO_UT_LV1")->fighterName, "Ultra Tesk Daro");
    EXPECT_EQ(CharacterInfoLibrary::Load("VELKO_UT_LV4")->fighterName, "Ultra Tesk Velko");
}

TEST(FighterGenerator, FilesOnDiskMatchWhatTheGeneratorWrites) {
    // The result is empty when the generator could not be run, which skips the test; only a false
    // value inside it means that the files differ.
    const auto current = bx::test::GeneratedFilesAreCurrent("gen_fighters.py");
    if (!current) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(*current) << "assets/CharacterInfo is out of date: run tools/gen_fighters.py";
}

}  // namespace
