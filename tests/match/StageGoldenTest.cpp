// Every stage of the stage table with two fighters on it, as the training ground builds it,
// compared with its reference. When a stage's look changes on purpose, regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='*StageGolden*'
// and look at the new PNGs in tests/golden/stages/ before committing them.
#include <string>

#include "flow/ConfigDataManager.h"
#include "match/MatchFixture.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

struct StageShot {
    int map;                    // row of the stage table
    const char* stageTemplate;  // the template that row names
    const char* name;           // reference file
    const char* fighter;        // who stands on it
    const char* partner;
};

class StageGolden : public SandboxGolden, public ::testing::WithParamInterface<StageShot> {};

TEST_P(StageGolden, TheStageWithTwoFightersMatchesItsReference) {
    const StageShot& shot = GetParam();
    ASSERT_TRUE(sandbox.Build(world(), Choice(shot.fighter, 1, shot.partner, shot.map)));
    // The stage built is the table's row: the reference is named after its template.
    ASSERT_EQ(shot.stageTemplate,
              ConfigDataManager::configBattleMap->records[size_t(shot.map)].template_name);
    Step(45);  // the camera settled, the decoration under way
    // Decoration drifts by a pixel or two between runs of the frame rate's rounding; text and
    // particles shift a little.
    bx::test::ExpectMatchesGolden(surface(), "stages", shot.name, {16, 0.01});
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageGolden,
                         ::testing::Values(StageShot{0, "Stage_Wastes", "wastes", "DARO", "ZANTO"},
                                           StageShot{1, "Stage_SkyTemple", "sky_temple", "KUMBO", "VELKO"},
                                           StageShot{2, "Stage_RuinedCity", "ruined_city", "VELKO", "FROXA"},
                                           StageShot{3, "Stage_FrozenPeak", "frozen_peak", "FROXA", "KORRIN"},
                                           StageShot{4, "Stage_LavaRift", "lava_rift", "BRAKK", "DARO"},
                                           StageShot{5, "Stage_Arena", "arena", "DARO", "KUMBO"},
                                           StageShot{6, "Stage_Canyon", "canyon", "KORRIN", "GRAVIK"},
                                           StageShot{7, "Stage_MoonCrater", "moon_crater", "ZANTO", "JORUN"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match_test
