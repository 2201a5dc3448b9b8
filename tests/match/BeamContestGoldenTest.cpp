// A beam contest on the stage compared with its committed reference: two fighters facing, each
// with its beam out, the beams locked and clashing in the middle. When the look changes on
// purpose, regenerate it with:
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='BeamContestGolden.*'
// and look at tests/golden/fighter/beam_contest.png before committing it.
#include <gtest/gtest.h>

#include <cmath>

#include "fighter/player/PlayerControl.h"
#include "framework/GameLayers.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/KiBeam.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

class BeamContestGolden : public SandboxGolden {
protected:
    void SetUp() override {
        SandboxGolden::SetUp();
        RegisterBeamComponents(bx::ComponentRegistry::Shared());
    }

    // The beam from the fighter's hands toward its opponent, launched as an ultimate state does.
    KiBeam* Fire(PlayerControl& fighter, const char* path) {
        const bx::Vec3 from = fighter.gameObject().position();
        const bx::Vec3 to = fighter._oppenent->gameObject().position();
        const float side = to.x > from.x ? 1.0f : -1.0f;
        bx::GameObject* beam = bx::Templates::Instantiate(world(), path);
        if (!beam) return nullptr;
        beam->SetPosition({from.x + 7 * side, from.y + 7, 0});  // at the raised fists
        beam->SetRotation(side > 0 ? 0.0f : 180.0f);
        auto* skill = beam->GetComponent<KiBeam>();
        if (skill) skill->StartSkill(&fighter);
        return skill;
    }
};

TEST_F(BeamContestGolden, TwoLockedBeamsClashingBetweenTheFightersMatchTheirReference) {
    ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
    // The second fighter strikes at the player's body, as the computer's side does in a match.
    sandbox.opponent->opMask = GameLayers::NPC_OP_MASK;
    Step(20);
    KiBeam* mine = Fire(*sandbox.player, "Skills/Ultimates/Beam");
    KiBeam* theirs = Fire(*sandbox.opponent, "Skills/Ultimates/ChargedBeam");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    for (int i = 0; i < 120 && !(mine->canHitOp && theirs->canHitOp); ++i) Step();
    ASSERT_TRUE(mine->canHitOp && theirs->canHitOp) << "the beams did not lock";
    // The thin beam is the faster one: the player taps harder until the clash is back in the
    // middle, then both tap alike for a moment.
    const float middle =
        (sandbox.player->gameObject().position().x + sandbox.opponent->gameObject().position().x) / 2;
    for (int i = 1; i <= 120 && mine->endPoint->position().x < middle; ++i) {
        if (i % 5 == 0) mine->OwnerPushSpeed(40);
        if (i % 15 == 0) theirs->OwnerPushSpeed(40);
        Step();
    }
    for (int i = 1; i <= 12; ++i) {
        if (i % 6 == 0) {
            mine->OwnerPushSpeed(40);
            theirs->OwnerPushSpeed(40);
        }
        Step();
    }
    ASSERT_FALSE(mine->isEndSkill || theirs->isEndSkill) << "the contest ended before the picture";
    bx::test::ExpectMatchesGolden(surface(), "fighter", "beam_contest",
                                  {.channel = 16, .differentShare = 0.01});
}

}  // namespace
}  // namespace match_test
