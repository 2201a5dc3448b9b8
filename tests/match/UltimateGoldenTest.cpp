// Each ultimate kind on the training ground at its peak, launched the way a player does (hold
// CHARGE, press KI), compared with its committed reference. When a look changes on purpose,
// regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='UltimateGolden.*'
// and look at tests/golden/fighter/ultimate_*.png before committing them.
#include <gtest/gtest.h>

#include <string>

#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

struct Peak {
    const char* name;     // the reference's name after "ultimate_"
    const char* fighter;  // a fighter whose first level uses the kind
    const char* kind;     // its ultimateCustom
    bool orb;             // the default kind launching the orb rather than the beam
    float seconds;        // into the move: the moment the picture shows
};

class UltimateGolden : public SandboxGolden, public ::testing::WithParamInterface<Peak> {};

TEST_P(UltimateGolden, TheMoveAtItsPeakMatchesItsReference) {
    const Peak& peak = GetParam();
    ASSERT_TRUE(sandbox.Build(world(), Choice(peak.fighter, 1, "ZANTO")));
    PlayerControl& player = *sandbox.player;
    const CharacterInfo& level = *player.currentPowerData();
    ASSERT_EQ(level.ultimateCustom, peak.kind);
    if (level.ultimateCustom.empty()) {
        ASSERT_EQ(level.ultimateMoveData.projectile.templatePath == "Skills/Ultimates/KiOrb", peak.orb);
    }
    Step(20);
    player.SetKI(player.maxKI - 1);  // at full KI the charge would transform instead
    // The keyboard's CHARGE held, KI pressed while charging.
    bx::ScriptedInput& keys = sandbox.controls->script;
    keys.Press(0, bx::InputButton::CHARGE);
    keys.Tap(4, bx::InputButton::KI);
    keys.Release(6, bx::InputButton::CHARGE);
    sandbox.controls->UseScript();
    for (int i = 0; i < 10 && player.stateID() != StateID::UltimateMoveStateID; ++i) Step();
    ASSERT_EQ(player.stateID(), StateID::UltimateMoveStateID);
    Step(static_cast<int>(peak.seconds * 60));
    ASSERT_EQ(player.stateID(), StateID::UltimateMoveStateID) << "the move ended before its peak";
    bx::test::ExpectMatchesGolden(surface(), "fighter", std::string("ultimate_") + peak.name,
                                  {.channel = 16, .differentShare = 0.01});
}

INSTANTIATE_TEST_SUITE_P(Kinds, UltimateGolden,
                         ::testing::Values(Peak{"beam", "JORUN", "", false, 2.3f},
                                           Peak{"orb", "RIKKO", "", true, 2.2f},
                                           Peak{"charged_beam", "FROXA", "S1", false, 2.4f},
                                           Peak{"barrage", "DIPRA", "S2", false, 1.2f},
                                           Peak{"ring", "DARO", "S3", false, 1.35f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match_test
