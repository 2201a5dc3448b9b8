// The training ground's partner tools: a recorded slot played back as it was recorded, the slot
// files kept and refused when damaged, the partner's options against scripted hits, and the
// instant reset giving the same fight as a fresh start.
//   BRAWLIX_UPDATE_GOLDEN=1 ./match_tests --gtest_filter='TrainingPartnerGolden.*'
// rewrites tests/golden/match/partner_playback.png (look at it before committing it).
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "fighter/player/InputManager.h"
#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "match/ReplayFile.h"
#include "match/ReplayRecorder.h"
#include "match/ReplayTrainingGround.h"
#include "match/training/TrainingPartner.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/World.h"
#include "platform/device/Sha256.h"
#include "platform/input/Input.h"
#include "platform/storage/DataDirectory.h"
#include "skills/hit/HitData.h"
#include "support/AllocationCounter.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

using Outcome = BaseCharacter::TakenHit::Outcome;
using B = bx::InputButton;

// The same two fighters for each option, so a test differs from the next in the partner's
// behaviour and not in its moves or reach.
SandboxSettings Partner(PartnerOption option) {
    SandboxSettings s = Choice("DARO", 1, "ZANTO");
    s.partner = option;
    return s;
}

// File numbers run from 1 to kSlots, while TrainingPartner::slot() counts from 0: the file
// numbered 1 belongs to slot(0).
void ForgetSlots() {
    for (int slot = 1; slot <= TrainingPartner::kSlots; ++slot)
        bx::DataDirectory::DeleteFile(PartnerRecording::FileName(slot));
}

// The player's controls over 60 frames: walking both ways, taps, holds and a charge.
void ScriptPlayer(bx::ScriptedInput& script) {
    script.SetAxis(0, bx::InputAxis::Horizontal, 1);
    script.Tap(5, B::ATK);
    script.Press(8, B::BLOCK);
    script.Release(14, B::BLOCK);
    script.SetAxis(16, bx::InputAxis::Horizontal, -0.5f);
    // Fractional axis values, so a recording that kept just the sign of an axis would not match.
    // Both are exact in a float, which lets the tests compare with ==.
    script.SetAxis(16, bx::InputAxis::Vertical, 0.25f);
    script.Press(20, B::CHARGE);
    // A tap inside a hold: CHARGE is down from 20 to 26, so frame 21 has one button held and
    // another newly pressed.
    script.Tap(21, B::KI);
    script.Release(26, B::CHARGE);
    script.Tap(30, B::ATK);
    // Two buttons on the same frame, so one frame of a recording has to carry more than one press.
    script.Tap(30, B::TELEPORT);
    script.SetAxis(40, bx::InputAxis::Horizontal, 0);
    script.SetAxis(40, bx::InputAxis::Vertical, 0);
}

// What a fighter's controls read in one frame, raw and as the fighter takes them.
struct Read {
    // The raw buttons and axes come first, the values InputManager derived from them after. A
    // default Read is a fighter with nothing held, which the tests use as "no input".
    std::array<bool, bx::kInputButtonCount> held{}, pressed{}, released{};
    float horizontal = 0, vertical = 0;
    float moveX = 0, moveY = 0;
    bool attack = false, charge = false, blockPress = false, blockHold = false, ki = false, teleport = false;
    // Compares each member, floats exactly: playback has to give back the same values, not close
    // ones.
    bool operator==(const Read&) const = default;

    static Read Of(const PlayerControl& fighter) {
        Read r;
        // A fighter without a source of its own reads the shared input, so the raw half falls back
        // the same way.
        const bx::Input* in = fighter.inputCtr.source() ? fighter.inputCtr.source() : &bx::Input::Shared();
        for (size_t b = 0; b < bx::kInputButtonCount; ++b) {
            r.held[b] = in->Held(B(b));
            r.pressed[b] = in->Pressed(B(b));
            r.released[b] = in->Released(B(b));
        }
        r.horizontal = in->Axis(bx::InputAxis::Horizontal);
        r.vertical = in->Axis(bx::InputAxis::Vertical);
        const InputManager& m = fighter.inputCtr;
        r.moveX = m.moveX, r.moveY = m.moveY, r.attack = m.attack, r.charge = m.charge;
        r.blockPress = m.blockPress, r.blockHold = m.blockHold, r.ki = m.ki, r.teleport = m.teleport;
        return r;
    }
};

// Slot files outlive a sandbox and Build loads them, so they are deleted before and after each
// test; one left behind would fill a slot the next test expects empty. The accessors below
// dereference the sandbox's pointers and need a successful Build first.
class TrainingPartnerTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        ForgetSlots();
    }
    void TearDown() override {
        ForgetSlots();
        MatchFixture::TearDown();
    }
    TrainingPartner& tools() { return *sandbox.partnerTools; }
    PlayerControl& player() { return *sandbox.player; }
    PlayerControl& partner() { return *sandbox.opponent; }
    // A key as the keyboard would deliver it, read on the next frame.
    void PressKey(SDL_Scancode key) {
        // The key goes up after the step without another one, so the release is seen on whatever
        // step the test runs next. A call costs one fight frame, which counts where a test lines
        // up frames.
        bx::Input::Shared().keyboard().SetKey(key, true);
        Step();
        bx::Input::Shared().keyboard().SetKey(key, false);
    }
    // The player lands a hit of its first combo record on the partner (hard: a knock-down).
    void StrikePartner(bool hard = false) {
        // The hit is handed straight to the partner, without an attack being played or a box
        // having to touch. lastHitTaken can therefore be read right after the call, before any
        // step. The ASSERT leaves this helper, not the calling test.
        const HitData* record = player().GetHitData(HitDataIndexName::ATK_COMBO_1);
        ASSERT_NE(record, nullptr);
        // A copy, so making the hit hard leaves the fighter's own record as it was.
        HitData hit = *record;
        if (hard) hit.hitType = HitType::Hard;
        partner().OnGetHit(hit, partner().gameObject().position());
    }
    // Steps until the partner is in state (true) or frames have passed (false).
    bool StepUntil(StateID state, int frames) {
        // Steps before it looks, so at least one frame runs even when the partner is already in
        // the state. It stops on the first matching frame, which lets a caller measure the next
        // wait from there.
        for (int i = 0; i < frames; ++i) {
            Step();
            if (partner().stateID() == state) return true;
        }
        return false;
    }
    FighterSandbox sandbox;
};

// Records the player's script through the partner, then plays the slot back and compares it frame
// by frame. Script frames 0 to 2 pass before recording starts, so recorded[i] is script frame i +
// 3.
TEST_F(TrainingPartnerTest, ARecordingPlayedBackGivesThePartnerTheSameControlsFrameByFrame) {
    ASSERT_TRUE(sandbox.Build(world(), Partner(PartnerOption::Stand)));
    ScriptPlayer(sandbox.controls->script);
    sandbox.controls->UseScript();
    Step(2);
    PressKey(SDL_SCANCODE_F6);  // read after this frame's controls: recording from the next
    ASSERT_TRUE(tools().recording());
    EXPECT_STREQ(tools().status(), "REC 1  ·  PARTNER STAND  ·  RESET KI 50%");
    std::vector<Read> recorded;
    const Read nothing{};
    for (int i = 0; i < 58; ++i) {
        Step();
        recorded.push_back(Read::Of(partner()));
        // The player's controls drove the partner; the player's own fighter read nothing.
        ASSERT_EQ(Read::Of(player()), nothing) << "frame " << i;
    }
    // Script frame 7, where the player walks right. Without this, a partner that read nothing
    // during both recording and playback would pass.
    EXPECT_NE(recorded[4], nothing);
    PressKey(SDL_SCANCODE_F6);
    recorded.push_back(Read::Of(partner()));  // the stop's frame is still the partner's
    ASSERT_FALSE(tools().recording());
    // 58 frames from the loop and the one that read the stop key: 59.
    ASSERT_EQ(tools().slot(0).frames().size(), recorded.size());

    // The player's script is over; the partner plays the slot back on its own.
    Step(30);
    // This step reads the key; the slot's first frame is played on the next step, so the
    // comparison below starts at index 0.
    PressKey(SDL_SCANCODE_F7);  // off -> slot 1
    ASSERT_EQ(tools().playback(), TrainingPartner::Playback::Slot1);
    // Choosing a slot to play also switches the partner's option away from Stand.
    EXPECT_EQ(tools().option(), PartnerOption::Recorded);
    EXPECT_STREQ(tools().status(), "PLAY 1  ·  PARTNER RECORDED  ·  RESET KI 50%");
    for (size_t i = 0; i < recorded.size(); ++i) {
        Step();
        ASSERT_EQ(Read::Of(partner()), recorded[i]) << "frame " << i;
    }
    Step();  // played once: the partner's controls are let go
    EXPECT_EQ(Read::Of(partner()).held, (std::array<bool, bx::kInputButtonCount>{}));

    // The next recording goes into slot 2; the loop plays the last one recorded over and over.
    tools().ToggleRecording();
    // Counted from 0, so 1 is slot 2. No frame runs between start and stop here: what is checked
    // is which slot is chosen, not what it holds.
    EXPECT_EQ(tools().recordingSlot(), 1);
    tools().ToggleRecording();
    tools().SetPlayback(TrainingPartner::Playback::Loop);
    EXPECT_EQ(tools().playingSlot(), 1);
}

TEST_F(TrainingPartnerTest, TheRandomPlaybackPicksASlotEachTimeFromItsSeed) {
    // Each call builds a new world and sandbox, so the seed is all that two calls share, and equal
    // strings mean the picks depend on nothing else.
    const auto picks = [this](uint64_t seed) {
        SandboxSettings s = Partner(PartnerOption::Stand);
        s.seed = seed;
        FighterSandbox fresh;
        RestartWorld();
        EXPECT_TRUE(fresh.Build(world(), s));
        TrainingPartner& t = *fresh.partnerTools;
        // Two slots of three frames each: 40 steps leave room for about 13 picks, enough to expect
        // both slots to turn up.
        for (int slot = 0; slot < 2; ++slot)
            for (int i = 0; i < 3; ++i) t.slot(slot).Add({});
        t.SetPlayback(TrainingPartner::Playback::Random);
        std::string seen;
        for (int i = 0; i < 40; ++i) {
            world().Step();
            seen += char('0' + t.playingSlot());
        }
        return seen;
    };
    const std::string a = picks(3);
    // The same seed has to give the same slot on each of the 40 frames, not merely the same mix.
    EXPECT_EQ(a, picks(3));
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

// A serialized slot with its body changed and the checksum made right again.
std::string Resigned(std::string bytes, const std::function<void(std::string&)>& change) {
    // The last 32 bytes are the SHA-256 of everything before them. They are cut off, the rest is
    // changed, and a new digest is added, so Parse gets past the checksum and has to find the
    // changed field itself.
    bytes.resize(bytes.size() - 32);
    change(bytes);
    const auto digest = bx::Sha256::Of(bytes);
    bytes.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return bytes;
}

TEST(PartnerRecordingFile, ASlotSurvivesItsFileAndADamagedFileIsRefusedWithItsReason) {
    PartnerRecording slot;
    // The three changing fields switch at different frames (every 10th, around each multiple of 7,
    // and at 25), which makes 20 runs of equal frames out of the 50.
    for (int i = 0; i < 50; ++i)
        slot.Add({uint8_t(i / 10), uint8_t(i % 7 == 0 ? 1 : 0), i < 25 ? 1.0f : -0.5f, 0.25f});
    const std::string bytes = slot.Serialize();
    PartnerRecording back;
    std::string error;
    ASSERT_TRUE(back.Parse(bytes, error)) << error;
    EXPECT_EQ(back.frames(), slot.frames());
    EXPECT_LT(bytes.size(), 50u * 14);  // runs packed

    // The header before the first run: 4 bytes of magic, 2 of version, 4 for the number of frames
    // and 4 for the number of runs. The cases below change bytes at offsets 0, 4, 9 and 10 to hit
    // each of these.
    const size_t runsAt = 4 + 2 + 4 + 4;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Cases without Resigned keep a digest that no longer fits and must stop at the checksum; the
    // others carry a valid one and must be refused for the field they change. The empty string has
    // no room for a digest, so its length is the reason.
    const std::vector<Case> cases{
        {"empty", "", "too short"},
        {"a byte flipped",
         [&] {
             std::string b = bytes;
             b[runsAt + 3] ^= 0x40;
             return b;
         }(),
         "checksum"},
        {"cut short", bytes.substr(0, bytes.size() - 5), "checksum"},
        {"another magic", Resigned(bytes, [](std::string& b) { b[0] = 'Z'; }), "magic"},
        {"another version", Resigned(bytes, [](std::string& b) { b[4] = 9; }), "version"},
        {"too many frames", Resigned(bytes, [](std::string& b) { b[9] = 0x7f; }), "frames"},
        {"more runs than bytes", Resigned(bytes, [](std::string& b) { b[10] += 1; }), "runs"},
        {"a run of no frames",
         Resigned(bytes, [&](std::string& b) { b[runsAt] = 0, b[runsAt + 1] = 0, b[runsAt + 2] = 0; }),
         "runs[0]"},
        {"an unknown button", Resigned(bytes, [&](std::string& b) { b[runsAt + 4] = char(0x80); }),
         "runs[0]"},
        {"an axis past 1",
         Resigned(bytes, [&](std::string& b) { b[runsAt + 9] = char(0x7f), b[runsAt + 8] = char(0x80); }),
         "runs[0]"},
    };
    for (const Case& c : cases) {
        PartnerRecording into;
        // One frame is put in first, so empty() at the end shows that a failed Parse drops the old
        // frames too, rather than leaving them beside an error.
        into.Add({});
        std::string why;
        EXPECT_FALSE(into.Parse(c.bytes, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_TRUE(into.empty()) << c.name;
    }
}

TEST_F(TrainingPartnerTest, SlotsAreKeptBetweenRunsAndADamagedSlotFileStartsEmptyWithAnError) {
    PartnerRecording slot;
    for (int i = 0; i < 12; ++i) slot.Add({uint8_t(1u << (i % 6)), 0, 0.5f, 0});
    ASSERT_TRUE(slot.Save(1));
    // These 12 bytes are shorter than the digest alone, so the reason logged is the length and not
    // the checksum. Both files have to be there before Build, which loads the slots.
    ASSERT_TRUE(bx::DataDirectory::WriteFile(PartnerRecording::FileName(2), "BXPS damaged"));
    ASSERT_TRUE(sandbox.Build(world(), Partner(PartnerOption::Stand)));
    EXPECT_EQ(tools().slot(0).frames(), slot.frames());
    EXPECT_TRUE(tools().slot(1).empty());
    // The damaged slot costs one error line and stays empty; the good slot beside it is loaded all
    // the same.
    EXPECT_EQ(Errors(), 1u) << ErrorLines();
    EXPECT_NE(ErrorLines().find("training/partner_slot2.bin: too short"), std::string::npos) << ErrorLines();
    tools().SetPlayback(TrainingPartner::Playback::Slot2);
    Step(10);  // an empty slot plays nothing
    EXPECT_STREQ(tools().status(), "PLAY 2 (empty)  ·  PARTNER RECORDED  ·  RESET KI 50%");
}

// One scripted case of a partner option: what the partner does after the hits the player lands.
struct OptionCase {
    const char* name;
    PartnerOption option;
    // Takes the base fixture because TrainingPartnerOptions is declared further down. The cases
    // cast it back, which is valid because the test passes its own object, a
    // TrainingPartnerOptions.
    std::function<void(TrainingPartnerTest&)> run;
};

// The cases are lambdas outside the fixture and can't reach its protected members, so the ones
// they need are made public here and Step gets a public wrapper.
class TrainingPartnerOptions : public TrainingPartnerTest {
public:
    using TrainingPartnerTest::partner;
    using TrainingPartnerTest::StepUntil;
    using TrainingPartnerTest::StrikePartner;
    void StepFrames(int n) { Step(n); }
};

TEST_F(TrainingPartnerOptions, EachOptionAnswersTheHitsAsItSays) {
    const std::vector<OptionCase> cases{
        {"stand", PartnerOption::Stand,
         [](TrainingPartnerTest& t) {
             auto& o = static_cast<TrainingPartnerOptions&>(t);
             o.StepFrames(5);
             o.StrikePartner();
             EXPECT_EQ(o.partner().lastHitTaken.outcome, Outcome::Damaged);
         }},
        {"guard all", PartnerOption::GuardAll,
         [](TrainingPartnerTest& t) {
             auto& o = static_cast<TrainingPartnerOptions&>(t);
             o.StepFrames(5);
             o.StrikePartner();
             EXPECT_EQ(o.partner().lastHitTaken.outcome, Outcome::Guarded);
         }},
        {"guard after first hit", PartnerOption::GuardAfterFirstHit,
         [](TrainingPartnerTest& t) {
             auto& o = static_cast<TrainingPartnerOptions&>(t);
             o.StepFrames(5);
             o.StrikePartner();  // the first hit lands
             EXPECT_EQ(o.partner().lastHitTaken.outcome, Outcome::Damaged);
             // The first hit's stun has to run out before the guard can go up, hence the wait; the
             // hit after it is sent while the guard is seen to be up.
             EXPECT_TRUE(o.StepUntil(StateID::BlockStateID, 120)) << "guards once free of the hit";
             o.StrikePartner();
             EXPECT_EQ(o.partner().lastHitTaken.outcome, Outcome::Guarded);
             // Free and left alone a while: the guard is dropped and the next hit lands again.
             EXPECT_TRUE(o.StepUntil(StateID::IdleStateID, PartnerOptions::kGuardLingerFrames + 10));
             o.StepFrames(2);
             o.StrikePartner();
             EXPECT_EQ(o.partner().lastHitTaken.outcome, Outcome::Damaged);
         }},
        {"counter after guard", PartnerOption::CounterAfterGuard,
         [](TrainingPartnerTest& t) {
             auto& o = static_cast<TrainingPartnerOptions&>(t);
             o.StepFrames(5);
             o.StrikePartner();
             EXPECT_EQ(o.partner().lastHitTaken.outcome, Outcome::Guarded);
             // Still guarding through the guard stun, then the counter move.
             o.StepFrames(PartnerOptions::kGuardStunFrames - 2);
             // With the wait below, this pins the counter between kGuardStunFrames - 1 and
             // kGuardStunFrames + 6 steps after the guarded hit: not during the stun, and not long
             // after it.
             EXPECT_EQ(o.partner().stateID(), StateID::BlockStateID);
             EXPECT_TRUE(o.StepUntil(StateID::CounterStateID, 8));
             // Once it is over, the guard again.
             EXPECT_TRUE(o.StepUntil(StateID::BlockStateID, 300));
         }},
        {"ki shot on wake-up", PartnerOption::KiOnWakeUp,
         [](TrainingPartnerTest& t) {
             auto& o = static_cast<TrainingPartnerOptions&>(t);
             o.StepFrames(5);
             o.StrikePartner(/*hard=*/true);
             // The hit is taken at once, but the state is looked at after a step has run.
             o.StepFrames(1);
             EXPECT_EQ(o.partner().stateID(), StateID::HitHardStateID);
             EXPECT_TRUE(o.StepUntil(StateID::IdleStateID, 600)) << "gets up";
             // StepUntil stopped on the first idle frame, so the two steps allowed here count from
             // the moment the partner is up.
             EXPECT_TRUE(o.StepUntil(StateID::NormalMoveStateID, 2)) << "and shoots at once";
         }},
    };
    // Each case gets a new world and sandbox, since the one before leaves damage, spent KI and a
    // moved partner behind. SCOPED_TRACE puts the case's name in any failure, as they all share
    // one test.
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestartWorld();
        sandbox = FighterSandbox{};
        ASSERT_TRUE(sandbox.Build(world(), Partner(c.option)));
        EXPECT_EQ(tools().option(), c.option);
        partner().SetKI(partner().maxKI);  // enough for a blast or a counter
        c.run(*this);
    }
}

TEST_F(TrainingPartnerTest, OptionsSwitchLiveOnTheKeysAndTheComputerOnlyWhenItIsThePartner) {
    ASSERT_TRUE(sandbox.Build(world(), Partner(PartnerOption::Stand)));
    PressKey(SDL_SCANCODE_F8);
    EXPECT_EQ(tools().option(), PartnerOption::GuardAll);
    Step(3);
    EXPECT_EQ(partner().stateID(), StateID::BlockStateID);
    // Shift stays down over both presses and turns the direction round: guard all to stand, then
    // stand to recorded.
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_LSHIFT, true);
    PressKey(SDL_SCANCODE_F8);
    PressKey(SDL_SCANCODE_F8);
    bx::Input::Shared().keyboard().SetKey(SDL_SCANCODE_LSHIFT, false);
    EXPECT_EQ(tools().option(), PartnerOption::Recorded) << "back past stand, skipping the computer";
    // Reaching the recorded option by its key picks slot 1 by itself, even though that slot is
    // empty.
    EXPECT_EQ(tools().playback(), TrainingPartner::Playback::Slot1);
    PressKey(SDL_SCANCODE_4);
    EXPECT_STREQ(tools().status(), "PLAY 1 (empty)  ·  PARTNER RECORDED  ·  RESET KI 100%");
}

TEST_F(TrainingPartnerTest, TheComputerPartnerCyclesItsDifficultyLive) {
    SandboxSettings settings = Partner(PartnerOption::Computer);
    settings.difficulty = GameDifficult::HARD;
    ASSERT_TRUE(sandbox.Build(world(), settings));
    ASSERT_NE(sandbox.npc, nullptr);
    EXPECT_EQ(tools().option(), PartnerOption::Computer);
    EXPECT_EQ(tools().difficulty(), GameDifficult::HARD);
    // Kept to show that a change of difficulty reaches the running fighter; a rebuilt one would
    // have another address and lose its place in the fight.
    const NpcControl* npc = sandbox.npc;
    PressKey(SDL_SCANCODE_F8);
    EXPECT_EQ(tools().difficulty(), GameDifficult::HELL);
    EXPECT_EQ(sandbox.npc, npc) << "the same fighter, not rebuilt";
    EXPECT_EQ(sandbox.npc->aiControl->aiParam.diffcult, int(GameDifficult::HELL));
    PressKey(SDL_SCANCODE_F8);
    // HELL is the last step, so the next press wraps round to EASY.
    EXPECT_EQ(tools().difficulty(), GameDifficult::EASY);
    EXPECT_STREQ(tools().status(), "PLAYBACK OFF  ·  PARTNER COMPUTER EASY  ·  RESET KI 50%");
    tools().SetPlayback(TrainingPartner::Playback::Slot1);  // refused: the computer plays no slot
    EXPECT_EQ(tools().playback(), TrainingPartner::Playback::Off);
    Step(60);
}

// Both fighters' state after each of frames frames of the player's script.
std::vector<ReplayFrameState> Record(bx::World& world, FighterSandbox& sandbox, int frames) {
    // Entry i is the state after step i + 1; the state before the first step is not kept.
    std::vector<ReplayFrameState> states;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        states.push_back(ReplayFrameState::Of(sandbox.player, sandbox.partner));
    }
    return states;
}

// A fresh fight of 240 frames is the reference. A second sandbox fights 200 frames, is reset, and
// must then match it on every frame, so anything the reset leaves behind shows as a difference at
// the frame where it first matters.
TEST_F(TrainingPartnerTest, AfterAResetTheFightRunsAsAFreshStartDoes) {
    const auto script = [](bx::ScriptedInput& s) {
        s.SetAxis(0, bx::InputAxis::Horizontal, 1);
        // Ten taps, on frames 30, 42 and so on to 138.
        for (uint32_t f = 30; f < 150; f += 12) s.Tap(f, B::ATK);
        s.Tap(160, B::KI);
        s.SetAxis(170, bx::InputAxis::Horizontal, 0);
    };
    SandboxSettings settings = Partner(PartnerOption::Stand);
    ASSERT_TRUE(sandbox.Build(world(), settings));
    script(sandbox.controls->script);
    sandbox.controls->UseScript();
    const std::vector<ReplayFrameState> fresh = Record(world(), sandbox, 240);

    RestartWorld();
    FighterSandbox again;
    ASSERT_TRUE(again.Build(world(), settings));
    // A fight far from the start: hits taken, KI spent, a shot in the air, the camera moved.
    script(again.controls->script);
    again.controls->UseScript();
    Step(200);
    // The index counts from 0, so 2 is 50% while key 2 picks 25%. Any other amount would start the
    // fighters with different KI from the reference.
    again.partnerTools->SetResetKi(2);  // half, as a fight starts
    // The script goes back to its frame 0 and the reset is called directly. Pressing the reset key
    // would take a step, and the inputs would then fall one frame off the reference.
    again.controls->script.Restart();
    again.partnerTools->Reset();
    const std::vector<ReplayFrameState> afterReset = Record(world(), again, 240);
    ASSERT_EQ(afterReset.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        ASSERT_EQ(afterReset[i], fresh[i])
            << "frame " << i << ": " << DescribeStateDifference(fresh[i], afterReset[i]);
}

TEST_F(TrainingPartnerTest, TheFightsReplayEndsWhereATrainingToolFirstChangesTheFight) {
    SandboxSettings settings = Partner(PartnerOption::GuardAll);
    ASSERT_TRUE(sandbox.Build(world(), settings));
    ReplayRecorder* replay = ReplayTrainingGround::Record(sandbox, settings, 7);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->replay().partner, ReplayPartner::Guard);
    // From here the tools can end the recording when they change the fight.
    tools().replay = replay;
    Step(30);
    tools().SetResetKi(0);  // changes nothing yet
    EXPECT_TRUE(replay->recording());
    // A reset is not among the inputs a replay holds, so the recording is closed and written at
    // this point, with the 30 frames run so far.
    tools().Reset();
    EXPECT_FALSE(replay->recording());
    EXPECT_FALSE(replay->written().empty());
    EXPECT_EQ(replay->replay().frameCount(), 30u);

    // A partner acting on its own is not recorded at all.
    RestartWorld();
    sandbox = FighterSandbox{};
    settings.partner = PartnerOption::CounterAfterGuard;
    ASSERT_TRUE(sandbox.Build(world(), settings));
    EXPECT_EQ(ReplayTrainingGround::Record(sandbox, settings, 7), nullptr);
}

TEST_F(TrainingPartnerTest, TheResetSetsTheChosenKiAndTheStartPlaces) {
    ASSERT_TRUE(sandbox.Build(world(), Partner(PartnerOption::Stand)));
    // Taken before any step, so it is the place Build chose.
    const bx::Vec3 start = partner().gameObject().position();
    Step(5);
    StrikePartner(/*hard=*/true);
    Step(10);
    // Without this the position check after the reset would pass for a partner that had never
    // moved.
    ASSERT_NE(partner().gameObject().position(), start);
    // Key 2 just sets the amount; the KI changes when F5 resets the fight.
    PressKey(SDL_SCANCODE_2);
    PressKey(SDL_SCANCODE_F5);
    EXPECT_EQ(partner().gameObject().position(), start);
    EXPECT_EQ(partner().HP(), partner().maxHP);
    EXPECT_FLOAT_EQ(partner().KI(), 0.25f * partner().maxKI);
    EXPECT_FLOAT_EQ(player().KI(), 0.25f * player().maxKI);
    EXPECT_EQ(partner().stateID(), StateID::IdleStateID);
}

TEST_F(TrainingPartnerTest, RecordingAndPlaybackAllocateNothingPerFrame) {
    if (!bx::test::CountingAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
    ASSERT_TRUE(sandbox.Build(world(), Partner(PartnerOption::Stand)));
    ScriptPlayer(sandbox.controls->script);
    // The script's last event is on frame 40, so without the loop most of the measured frames
    // would record no input.
    sandbox.controls->script.loop = true;
    sandbox.controls->UseScript();
    Step(5);
    tools().ToggleRecording();
    Step(30);  // the fight's first frames fill its caches
    // Read after the warm-up, so buffers filled once at the start are not counted.
    long before = bx::test::ThreadAllocations();
    Step(60);
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0) << "while recording";
    tools().ToggleRecording();
    tools().SetPlayback(TrainingPartner::Playback::Loop);
    Step(30);
    before = bx::test::ThreadAllocations();
    // The slot holds about 90 frames and 150 are played in all, so the measured stretch includes
    // the loop starting over.
    Step(120);
    EXPECT_EQ(bx::test::ThreadAllocations() - before, 0) << "while playing back";
}

class TrainingPartnerGolden : public SandboxGolden {};

TEST_F(TrainingPartnerGolden, ARecordingPlayingBackShowsItsSlot) {
    // This fixture comes from SandboxGolden and not from TrainingPartnerTest, so nothing has
    // deleted the slot files for it. It has to happen before Build reads them.
    ForgetSlots();
    SandboxSettings s = Partner(PartnerOption::Stand);
    ASSERT_TRUE(sandbox.Build(world(), s));
    // Slot 2: the partner walks towards the player and attacks.
    PartnerRecording& slot = sandbox.partnerTools->slot(1);
    for (int i = 0; i < 40; ++i) slot.Add({0, 0, -1, 0});
    slot.Add({0, 1, 0, 0});
    // The neutral tail keeps the slot playing: it is 81 frames long, and the picture is taken at
    // frame 44.
    for (int i = 0; i < 40; ++i) slot.Add({});
    Step(20);
    sandbox.partnerTools->SetPlayback(TrainingPartner::Playback::Slot2);
    // 40 frames of walking, the attack on frame 41, and three more for the attack to show.
    Step(44);
    EXPECT_STREQ(sandbox.partnerTools->status(), "PLAY 2  ·  PARTNER RECORDED  ·  RESET KI 50%");
    bx::test::ExpectMatchesGolden(surface(), "match", "partner_playback", {16, 0.01});
    ForgetSlots();
}

}  // namespace
}  // namespace match_test
