// Shots still in flight when the fight ends for the fighter who fired them: a fallen fighter's
// shots do no more damage, whether the fight goes on (a survival opponent beaten while others
// remain) or ends, and a revival starts with no shot of the finished fight left flying.
#include "fighter/BaseCharacter.h"
#include "fighter/FighterControl.h"
#include "match/InGameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "skills/projectiles/KiShot.h"

namespace match_test {
namespace {

class FallenFighterShotsTest : public InGameFixture {
protected:
    // The ki shot the fighter has in flight; null when it has none.
    KiShot* ShotOf(const BaseCharacter* owner) {
        for (bx::Component* c : world().components()) {
            auto* shot = dynamic_cast<KiShot*>(c);
            if (shot && shot->gameObject().activeInHierarchy() && shot->GetOwner() == owner) return shot;
        }
        return nullptr;
    }
    // Fires the fighter's ki shot at the other; true once the shot flies.
    bool Fire(FighterControl* shooter) {
        shooter->SetKI(shooter->maxKI);
        shooter->ChangeState(shooter->normalMoveState.get());
        for (int f = 0; f < 60 && !ShotOf(shooter); ++f) Step();
        return ShotOf(shooter) != nullptr;
    }
};

TEST_F(FallenFighterShotsTest, AFallenFightersShotInFlightDoesNoDamage) {
    enum class End { OpponentFalls, PlayerFalls, PlayerFallsAndIsRevived };
    struct Case {
        const char* name;
        GameMode mode;
        bool opponentFires;  // else the player fires
        End end;
    };
    const Case cases[] = {
        {"a survival opponent beaten with others to come", GameMode::SURVIVAL, true, End::OpponentFalls},
        {"the last opponent of an arcade match", GameMode::ARCADE, true, End::OpponentFalls},
        {"the player, beaten", GameMode::ARCADE, false, End::PlayerFalls},
        {"the winner's shot when the player is revived", GameMode::ARCADE, true,
         End::PlayerFallsAndIsRevived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartRun();
        MatchSettings settings = DefaultMatch();
        settings.mode = c.mode;
        StartMatch(settings);
        ASSERT_TRUE(StepUntilFighting());
        auto* player = dynamic_cast<FighterControl*>(match().playerP1);
        auto* opponent = dynamic_cast<FighterControl*>(match().npcP2);
        ASSERT_TRUE(player && opponent);
        FighterControl* shooter = c.opponentFires ? opponent : player;
        FighterControl* target = c.opponentFires ? player : opponent;
        ASSERT_TRUE(Fire(shooter));
        match().devEndFigher(/*isPlayerWin=*/c.end == End::OpponentFalls);
        if (c.end == End::PlayerFallsAndIsRevived) {
            ASSERT_TRUE(match().Reborn(1.0f));
        }
        const int32_t hp = target->HP();
        // Long enough for the shot to cross the stage.
        Step(90);
        EXPECT_EQ(target->HP(), hp);
        EXPECT_EQ(ShotOf(shooter), nullptr) << "the shot should be gone";
        EXPECT_EQ(Errors(), 0u) << ErrorLines();
    }
}

}  // namespace
}  // namespace match_test
