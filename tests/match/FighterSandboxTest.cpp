/*
 * Builds the fighter sandbox in a headless test world and checks what stands in it: a two-fighter
 * stage with camera and panels, a lineup of the roster, or one fighter at each power level. Each
 * test fills the fixture's sandbox through one of its build calls, which must succeed before the
 * sandbox's pointers are read, then steps the world and looks at positions, states and the error
 * log. Bad choices are expected to fail with a message that names the option at fault.
 */
#include "match/FighterSandbox.h"

#include <set>

#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/Hub.h"
#include "match/MapInfo.h"
#include "match/MatchFixture.h"
#include "platform/core/World.h"
#include "platform/ui/TextWidget.h"
#include "skills/camera/CameraControl.h"

namespace match_test {
namespace {

const std::string kScript = std::string(BRAWLIX_TEST_DATA) + "/match/data/sandbox_moves.json";

// Each test gets a new fixture object and with it a fresh, unbuilt sandbox, so nothing built by
// one test carries over in this member.
class FighterSandboxTest : public MatchFixture {
protected:
    FighterSandbox sandbox;
};

TEST_F(FighterSandboxTest, AScriptedRunOfTwoSecondsLogsNoErrorAndMovesThePlayer) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, {}, 0, kScript)));
    const bx::Vec3 start = sandbox.player->gameObject().position();
    // The partner reads none of the script: it never walks (the teleport's strike may knock it back).
    bool partnerMoved = false;
    // 120 frames are two seconds at 60 frames a second. The partner's state is sampled after each
    // step, because a short walk could be over again by the last frame.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        partnerMoved = partnerMoved || sandbox.opponent->stateID() == StateID::MoveStateID;
    }
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
    EXPECT_NE(sandbox.player->gameObject().position(), start);
    EXPECT_FALSE(partnerMoved);
    // Shows that the two seconds covered the whole script; otherwise the clean log would say
    // nothing about the moves not yet played.
    EXPECT_TRUE(sandbox.controls->script.finished());
}

TEST_F(FighterSandboxTest, BuildsTheStageCameraAndBothPanelsAroundTheTwoFighters) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("kumbo", 2, "Velko")));
    ASSERT_NE(sandbox.map, nullptr);
    EXPECT_EQ(world().FindWithTag("MAP"), &sandbox.map->gameObject());
    ASSERT_NE(sandbox.camera, nullptr);
    EXPECT_TRUE(sandbox.camera->isInitDone);
    EXPECT_EQ(sandbox.player->hub, sandbox.p1Hub);
    EXPECT_EQ(sandbox.opponent->hub, sandbox.p2Hub);
    // Levels are chosen from 1 but stored from 0, so the chosen level 2 becomes 1 here.
    EXPECT_EQ(sandbox.player->currentPowerLevel, 1);
    EXPECT_EQ(sandbox.player->currentPowerData()->fighterName, "Kumbo");
    EXPECT_EQ(sandbox.player->_oppenent, sandbox.opponent);
    EXPECT_EQ(sandbox.p1Hub->TXT_NAME->text(), "Kumbo");
    EXPECT_FLOAT_EQ(sandbox.p1Hub->hpFill(), 1);
    EXPECT_LT(sandbox.player->gameObject().position().x, sandbox.opponent->gameObject().position().x);
    Step(30);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(FighterSandboxTest, UnknownChoicesAreRefusedWithAMessageNamingTheOption) {
    // Each case spoils one option and leaves the others valid, so the message can only come from
    // that option. Level 0 and level 7 lie on either side of DARO's range of 1 to 3.
    const Refused cases[] = {
        {Choice("NOBODY"), "--fighter 'NOBODY' is not in DataTable/ConfigFighter"},
        {Choice("DARO", 7), "--level 7: DARO has power levels 1 to 3"},
        {Choice("DARO", 0), "--level 0"},
        {Choice("DARO", 1, "GHOST"), "--opponent 'GHOST'"},
        {Choice("DARO", 1, {}, 99), "--map 99 is not a stage"},
        {Choice("DARO", 1, {}, 0, "/nonexistent/moves.json"), "could not be opened"},
    };
    ExpectRefused(cases);
}

TEST_F(FighterSandboxTest, FightersAreFoundByKeyDisplayNameOrIndex) {
    ASSERT_TRUE(FighterSandbox::LoadTables());
    const ConfigFighter& table = *ConfigDataManager::configFighter;
    // The result is the table index, or -1 when nothing matches. A number must be the whole text
    // and within the table: "3" gives 3, while "4x" is refused instead of being read as 4.
    EXPECT_EQ(FighterSandbox::FindFighter(table, "DARO"), 0);
    EXPECT_EQ(FighterSandbox::FindFighter(table, "daro"), 0);
    EXPECT_EQ(FighterSandbox::FindFighter(table, "3"), 3);
    EXPECT_EQ(FighterSandbox::FindFighter(table, "-1"), -1);
    EXPECT_EQ(FighterSandbox::FindFighter(table, "4x"), -1);
    EXPECT_EQ(FighterSandbox::FindFighter(table, "9999"), -1);
}

TEST_F(FighterSandboxTest, TheLineupStandsEightDifferentFightersSideBySide) {
    ASSERT_TRUE(sandbox.BuildLineup(world(), {}));
    ASSERT_GE(sandbox.lineup.size(), 8u);
    std::set<std::string> names;
    // Far to the left of any stage position, so the first fighter passes the spacing check without
    // a special case. Later ones must stand more than 20 units right of their neighbour.
    float lastX = -1e9f;
    for (PlayerControl* f : sandbox.lineup) {
        names.insert(f->currentPowerData()->fighterName);
        EXPECT_GT(f->gameObject().position().x, lastX + 20);
        lastX = f->gameObject().position().x;
    }
    // A set drops duplicates, so equal sizes mean that no two fighters in the lineup share a name.
    EXPECT_EQ(names.size(), sandbox.lineup.size());
    Step(20);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(FighterSandboxTest, TheLevelViewShowsOneFighterAtEachLevel) {
    ASSERT_TRUE(sandbox.BuildLevels(world(), "DARO LEGEND"));
    // Fatal, because the loop below indexes four entries. They stand in level order, counted from
    // 0 to 3.
    ASSERT_EQ(sandbox.lineup.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sandbox.lineup[i]->currentPowerLevel, int(i));
    Step(20);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

}  // namespace
}  // namespace match_test
