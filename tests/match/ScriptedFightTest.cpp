// A whole exchange between two real fighters on a stage, played from fixed input scripts with a
// fixed seed: the road of one hit through a four-step combo, the super move's dash strike and
// follow-up, a counter that strikes back, a ki blast, and a beam contest pushed by both sides.
// HP, KI and states are checked at the moments that matter; the whole frame-by-frame record of a
// second run, and of a run with the fighters built the other way round, must equal the first, and
// its hash the committed one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/projectiles/BaseSkill.h"
#include "skills/projectiles/KiBeam.h"
#include "support/GoldenHash.h"

namespace match_test {
namespace {

using bx::InputAxis;
using bx::InputButton;

// One frame of the fight, as the record compares it.
struct FrameRecord {
    int frame = 0;
    StateID player = StateID::NullStateID, dummy = StateID::NullStateID;
    int32_t playerHP = 0, dummyHP = 0;
    float playerKI = 0, dummyKI = 0;
    float playerX = 0, playerY = 0, dummyX = 0, dummyY = 0;
    bool operator==(const FrameRecord&) const = default;
};

std::string Describe(const FrameRecord& r) {
    char text[200];
    std::snprintf(text, sizeof text, "f%d P %s hp%d ki%.2f (%.2f,%.2f) | D %s hp%d ki%.2f (%.2f,%.2f)",
                  r.frame, std::string(ToString(r.player)).c_str(), r.playerHP, r.playerKI, r.playerX,
                  r.playerY, std::string(ToString(r.dummy)).c_str(), r.dummyHP, r.dummyKI, r.dummyX,
                  r.dummyY);
    return text;
}

// The record at full precision (every float round-trips), one line a frame, for the hash.
std::string RecordText(const std::vector<FrameRecord>& trace) {
    std::string text;
    char line[256];
    for (const FrameRecord& r : trace) {
        std::snprintf(line, sizeof line, "%d %d %d %d %d %.9g %.9g %.9g %.9g %.9g %.9g\n", r.frame,
                      int(r.player), int(r.dummy), r.playerHP, r.dummyHP, r.playerKI, r.dummyKI, r.playerX,
                      r.playerY, r.dummyX, r.dummyY);
        text += line;
    }
    return text;
}

// Marks of the script (frames of the fight) and where the referee puts the fighters.
constexpr int kSuperRound = 170, kCounterRound = 260, kBlastRound = 360, kBeamRound = 420, kFinalRound = 760;
constexpr int kEnd = 840;
constexpr const char* kBeam = "Skills/Ultimates/Beam";

// What the fight showed at its marks, besides the frame record.
struct FightResult {
    std::vector<FrameRecord> trace;
    bool beamsLocked = false;         // both beams held each other at some frame
    bool dummyBeamLost = false;       // the partner's beam was pushed back until it gave out
    int playerBeamHits = 0;           // small hits the winning beam dealt afterwards
    bool playerBeamFinished = false;  // and its final hit
    bool dummyDead = false, playerWon = false;
    const FrameRecord& At(int frame) const { return trace.at(size_t(frame - 1)); }
    // The first frame in [from, to] at which pick(record) holds; 0 when none.
    template <class Pick>
    int First(int from, int to, Pick pick) const {
        for (int f = from; f <= to; ++f)
            if (pick(At(f))) return f;
        return 0;
    }
};

class ScriptedFight : public MatchFixture {
protected:
    // Daro against Zanto on the first stage, under rules where a fighter can fall, both played
    // from the scripts below; the referee puts them back on their marks between rounds.
    FightResult Play(bool opponentBuiltFirst = false) {
        FightResult result;
        FighterSandbox sandbox;
        SandboxSettings settings = Choice("DARO", 1, "ZANTO");
        settings.rules = SandboxRules::Arcade;
        settings.opponentBuiltFirst = opponentBuiltFirst;
        EXPECT_TRUE(sandbox.Build(world(), settings));
        if (!sandbox.player) return result;
        PlayerControl& player = *sandbox.player;
        PlayerControl& dummy = *sandbox.opponent;
        sandbox.controls->openToTeleport = nullptr;  // opened only by its own knock-downs
        bx::ScriptedInput& p = sandbox.controls->script;
        bx::ScriptedInput& d = sandbox.controls->dummyScript;
        sandbox.controls->UseScript();

        // A four-step combo, each ATK after the step's change time.
        for (uint32_t f : {5u, 22u, 39u, 57u}) p.Tap(f, InputButton::ATK);
        // Charge, then ATK: the super move's dash strike and its follow-up.
        p.Press(kSuperRound + 5, InputButton::CHARGE);
        p.Tap(kSuperRound + 20, InputButton::ATK);
        p.Release(kSuperRound + 21, InputButton::CHARGE);
        // The partner charges and counters just as the player's strike comes in.
        d.Press(kCounterRound + 2, InputButton::CHARGE);
        p.Tap(kCounterRound + 15, InputButton::ATK);
        d.Tap(kCounterRound + 20, InputButton::BLOCK);
        d.Release(kCounterRound + 21, InputButton::CHARGE);
        // A ki blast across the stage.
        p.Tap(kBlastRound + 5, InputButton::KI);
        // The last blast, at a partner on its last legs.
        p.Tap(kFinalRound + 5, InputButton::KI);

        KiBeam* mine = nullptr;
        KiBeam* theirs = nullptr;
        const auto place = [&](float gap) {
            player.gameObject().SetPosition({-gap, 14, 0});
            dummy.gameObject().SetPosition({gap, 14, 0});
            player.UpdateFacingEnemy();
            dummy.UpdateFacingEnemy();
        };
        // Each fighter's beam from its fists, launched from its effect pool as an ultimate does.
        const auto fire = [](PlayerControl& fighter) -> KiBeam* {
            const bx::Vec3 at = fighter.gameObject().position();
            const float side = fighter.isFacingRight ? 1.0f : -1.0f;
            fighter.effectSpam->AddNewTemplate(kBeam, 1, 2);
            bx::GameObject* beam = fighter.effectSpam->SpawnTemplateAt(kBeam, {at.x + 7 * side, at.y + 7, 0});
            if (!beam) return nullptr;
            beam->SetRotation(side > 0 ? 0.0f : 180.0f);
            auto* skill = beam->GetComponent<KiBeam>();
            if (skill) skill->StartSkill(&fighter);
            return skill;
        };

        place(25);
        for (int frame = 1; frame <= kEnd; ++frame) {
            if (frame == kSuperRound) place(60);
            if (frame == kCounterRound) place(25);
            if (frame == kBlastRound) place(80);
            if (frame == kBeamRound) {
                place(90);
                mine = fire(player);
                theirs = fire(dummy);
            }
            // The contest: the player taps every 6 frames, the partner every 15.
            if (mine && theirs && frame > kBeamRound) {
                const int t = frame - kBeamRound;
                if (t % 6 == 0) mine->OwnerPushSpeed(40);
                if (t % 15 == 0) theirs->OwnerPushSpeed(40);
            }
            if (frame == kFinalRound) {
                // The ultimate states would take their beams back now.
                if (mine) player.effectSpam->DespawnTemplate(&mine->gameObject());
                if (theirs) dummy.effectSpam->DespawnTemplate(&theirs->gameObject());
                mine = theirs = nullptr;
                place(80);
                dummy.SetHP(10);
            }
            Step();
            const bx::Vec3 pp = player.gameObject().position(), dp = dummy.gameObject().position();
            result.trace.push_back({frame, player.stateID(), dummy.stateID(), player.HP(), dummy.HP(),
                                    player.KI(), dummy.KI(), pp.x, pp.y, dp.x, dp.y});
            if (mine && theirs) {
                result.beamsLocked = result.beamsLocked || (mine->canHitOp && theirs->canHitOp);
                result.dummyBeamLost = result.dummyBeamLost || theirs->isEndSkill;
                result.playerBeamHits = mine->hitTime;
                result.playerBeamFinished = mine->isEndSkill;
            }
        }
        result.dummyDead = dummy.isDead();
        result.playerWon = player.currentState == player.winState.get();
        return result;
    }

    // The records the hits of the fight are read from.
    static int Damage(const char* level, HitDataIndexName index) {
        const CharacterInfo* info = CharacterInfoLibrary::Load(level);
        for (const HitData& hit : info ? info->hitDataList : std::vector<HitData>{})
            if (hit.index == index) return hit.dame;
        ADD_FAILURE() << level << " has no hit record " << int(index);
        return 0;
    }
};

using Hit = HitDataIndexName;

TEST_F(ScriptedFight, TheRoadOfOneHitThroughComboSuperCounterBlastAndBeamContest) {
    const FightResult fight = Play();
    ASSERT_EQ(fight.trace.size(), size_t(kEnd));
    if (std::getenv("BRAWLIX_FIGHT_TRACE"))
        for (const FrameRecord& r : fight.trace) std::printf("%s\n", Describe(r).c_str());
    const FrameRecord& start = fight.At(1);

    // The combo: four steps, each landed, the last one a knock-down; 5 KI for each landed step.
    const int combo = Damage("DARO_LV1", Hit::ATK_COMBO_1) + Damage("DARO_LV1", Hit::ATK_COMBO_2) +
                      Damage("DARO_LV1", Hit::ATK_COMBO_3) + Damage("DARO_LV1", Hit::ATK_COMBO_4);
    EXPECT_NE(fight.First(2, 20, [](auto& r) { return r.dummy == StateID::HitNormalStateID; }), 0)
        << "the first step did not land";
    EXPECT_NE(fight.First(60, 100, [](auto& r) { return r.dummy == StateID::HitHardStateID; }), 0)
        << "the finisher did not knock the partner down";
    const FrameRecord& afterCombo = fight.At(kSuperRound - 1);
    EXPECT_EQ(afterCombo.dummyHP, start.dummyHP - combo);
    EXPECT_FLOAT_EQ(afterCombo.playerKI, start.playerKI + 20);
    EXPECT_EQ(afterCombo.player, StateID::IdleStateID);
    EXPECT_EQ(afterCombo.dummy, StateID::IdleStateID);

    // The super move: from the charge, the dash strike connects and the follow-up lands.
    EXPECT_NE(fight.First(kSuperRound, kSuperRound + 25,
                          [](auto& r) { return r.player == StateID::SuperMoveStateID; }),
              0);
    const FrameRecord& afterSuper = fight.At(kCounterRound - 1);
    EXPECT_EQ(afterSuper.dummyHP, afterCombo.dummyHP - Damage("DARO_LV1", Hit::SUPER_ATK_PUSH) -
                                      Damage("DARO_LV1", Hit::SUPER_ATK_1));
    EXPECT_EQ(afterSuper.playerHP, start.playerHP);

    // The counter: the player's strike finds the partner countering and is struck back instead;
    // then the counter's own ki shot follows the player and strikes it too.
    EXPECT_NE(fight.First(kCounterRound, kCounterRound + 25,
                          [](auto& r) { return r.dummy == StateID::CounterStateID; }),
              0);
    EXPECT_NE(fight.First(kCounterRound, kBlastRound - 1,
                          [](auto& r) { return r.player == StateID::HitHardStateID; }),
              0)
        << "the strike-back did not knock the player down";
    const FrameRecord& afterCounter = fight.At(kBlastRound - 1);
    EXPECT_EQ(afterCounter.playerHP,
              start.playerHP - Damage("ZANTO_LV1", Hit::COUNTER) - Damage("ZANTO_LV1", Hit::COUNTER_ATK));
    EXPECT_EQ(afterCounter.dummyHP, afterSuper.dummyHP) << "a countered strike must not hurt the partner";

    // The ki blast flies across and strikes.
    const FrameRecord& afterBlast = fight.At(kBeamRound - 1);
    EXPECT_EQ(afterBlast.dummyHP, afterCounter.dummyHP - Damage("DARO_LV1", Hit::NORMAL_MOVE));
    EXPECT_LT(afterBlast.playerKI, afterCounter.playerKI) << "the blast costs KI";
    EXPECT_NE(fight.First(kBlastRound, kBeamRound - 1,
                          [](auto& r) { return r.dummy == StateID::HitNormalStateID; }),
              0);

    // The beam contest: locked, the partner's beam pushed back until it gives out, and the
    // player's beam then deals its five small hits and its final hit.
    EXPECT_TRUE(fight.beamsLocked);
    EXPECT_TRUE(fight.dummyBeamLost);
    EXPECT_EQ(fight.playerBeamHits, 5);
    EXPECT_TRUE(fight.playerBeamFinished);
    const FrameRecord& afterBeams = fight.At(kFinalRound - 1);
    EXPECT_EQ(afterBeams.dummyHP, afterBlast.dummyHP - 5 * Damage("DARO_LV1", Hit::ULTIMATE_MOVE_1) -
                                      Damage("DARO_LV1", Hit::ULTIMATE_MOVE_0));
    EXPECT_EQ(afterBeams.playerHP, afterCounter.playerHP);

    // The last blast ends the fight: the partner falls and the player wins.
    EXPECT_TRUE(fight.dummyDead);
    EXPECT_TRUE(fight.playerWon);
    EXPECT_EQ(fight.At(kEnd).dummyHP, 10 - Damage("DARO_LV1", Hit::NORMAL_MOVE));
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

// The same scripts and seed give the same fight frame by frame: run again as it was, and with the
// partner's fighter built before the player's (the fight's frame, not the order they were made in,
// decides who acts first).
TEST_F(ScriptedFight, TheSameScriptsAndSeedPlayTheSameFightFrameByFrameWhicheverFighterIsBuiltFirst) {
    const FightResult first = Play();
    for (const bool opponentFirst : {false, true}) {
        SCOPED_TRACE(opponentFirst ? "partner built first" : "built as before");
        RestartRun();
        const FightResult again = Play(opponentFirst);
        ASSERT_EQ(first.trace.size(), again.trace.size());
        for (size_t i = 0; i < first.trace.size(); ++i)
            ASSERT_EQ(first.trace[i], again.trace[i]) << Describe(first.trace[i]) << "\n"
                                                      << Describe(again.trace[i]);
        EXPECT_EQ(first.playerBeamHits, again.playerBeamHits);
    }
}

TEST_F(ScriptedFight, TheFrameRecordMatchesItsCommittedHash) {
    const FightResult fight = Play();
    ASSERT_EQ(fight.trace.size(), size_t(kEnd));
    bx::test::ExpectMatchesGoldenHash(RecordText(fight.trace), "fight", "scripted_fight");
}

}  // namespace
}  // namespace match_test
