// Screenshots of the fighters on a stage compared with committed references. When the look
// changes on purpose, regenerate them with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='FighterGolden.*'
// and look at the new PNGs in tests/golden/fighter/ before committing them.
#include <string>

#include "fighter/BaseCharacter.h"
#include "fighter/StateID.h"
#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/Hub.h"
#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

constexpr int kChannelTolerance = 16;        // per channel, 0..255
constexpr double kMaxDifferentShare = 0.01;  // of all pixels: particles and text may shift a little

class FighterGolden : public SandboxGolden {
protected:
    // Compares the frame with tests/golden/fighter/<name>.png (or rewrites it).
    void ExpectMatches(const std::string& name) {
        bx::test::ExpectMatchesGolden(surface(), "fighter", name, {kChannelTolerance, kMaxDifferentShare});
    }
    // Puts the player left of its partner and taps ATK every few frames through the
    // sandbox's scripted controls, as a player pressing attack over and over would, until the
    // partner has taken `hits` hits (landed or guarded). False when they never came.
    bool ComboUntilHit(int hits) {
        PlayerControl& player = *sandbox.player;
        PlayerControl& partner = *sandbox.opponent;
        player.gameObject().SetPosition(partner.gameObject().position() - bx::Vec3{kComboStart, 0, 0});
        player.UpdateFacingEnemy();
        for (uint32_t frame = 0; frame < kComboFrames; frame += 3)
            sandbox.controls->script.Tap(frame, bx::InputButton::ATK);
        sandbox.controls->UseScript();
        for (uint32_t frame = 0; frame < kComboFrames && partner.lastHitTaken.count < hits; ++frame) Step();
        return partner.lastHitTaken.count >= hits;
    }
    static constexpr uint32_t kComboFrames = 90;
    // World units between the fighters at the start: the first step's lunge closes it, so the
    // fighters meet side by side instead of standing inside each other.
    static constexpr float kComboStart = 48;
};

TEST_F(FighterGolden, LineupOfTheRosterMatchesItsReference) {
    ASSERT_TRUE(sandbox.BuildLineup(world(), {}));
    Step(45);
    ExpectMatches("lineup");
}

TEST_F(FighterGolden, OneFighterAtEachPowerLevelWithItsAuraMatchesItsReference) {
    ASSERT_TRUE(sandbox.BuildLevels(world(), "DARO LEGEND"));
    Step(45);
    ExpectMatches("levels");
}

TEST_F(FighterGolden, TheSandboxWithBothPanelsMatchesItsReference) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
    sandbox.p2Hub->SetHp(620, 1000);  // a trailing bar on show
    Step(20);
    ExpectMatches("sandbox");
}

TEST_F(FighterGolden, AFrameInTheMiddleOfATeleportMatchesItsReference) {
    const std::string script = std::string(BRAWLIX_TEST_DATA) + "/match/data/teleport.json";
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO", 0, script)));
    Step(30);  // pressed on frame 20: vanished, not yet back beside the partner
    ExpectMatches("teleport");
}

TEST_F(FighterGolden, SkyTempleStageMatchesItsReference) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("KUMBO", 2, "VELKO", 1)));
    Step(30);
    ExpectMatches("sky_temple");
}

TEST_F(FighterGolden, TheSecondComboStepLandingWithItsHitFlashMatchesItsReference) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
    Step(12);
    ASSERT_TRUE(ComboUntilHit(2)) << "the combo never landed twice";
    Step(2);  // the flash at its brightest: the glint, the halo and the first sparks
    EXPECT_EQ(sandbox.player->stateID(), StateID::AtkComboStateID);
    EXPECT_EQ(sandbox.opponent->lastHitTaken.outcome, BaseCharacter::TakenHit::Outcome::Damaged);
    EXPECT_EQ(sandbox.opponent->stateID(), StateID::HitNormalStateID);
    ExpectMatches("combo_hit");
}

TEST_F(FighterGolden, AComboStepMeetingTheGuardWithItsSparkMatchesItsReference) {
    SandboxSettings settings = Choice("DARO", 1, "ZANTO");
    settings.dummy = DummyMode::Guard;
    ASSERT_TRUE(sandbox.Build(world(), settings));
    Step(12);
    ASSERT_EQ(sandbox.opponent->stateID(), StateID::BlockStateID);
    ASSERT_TRUE(ComboUntilHit(1)) << "the combo never reached the guard";
    Step(3);  // the spark thrown wide: its white core and the blue ring of dashes
    EXPECT_EQ(sandbox.player->stateID(), StateID::AtkComboStateID);
    EXPECT_EQ(sandbox.opponent->lastHitTaken.outcome, BaseCharacter::TakenHit::Outcome::Guarded);
    EXPECT_EQ(sandbox.opponent->stateID(), StateID::BlockStateID);
    ExpectMatches("guard_spark");
}

}  // namespace
}  // namespace match_test
