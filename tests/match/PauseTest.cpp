// Pausing a fight through the pause menu: a fight held for a while and then resumed goes on
// exactly as the same fight never paused, frame for frame after the pause: fighters, projectiles,
// the computer's routines and draws, timers and tweens all stop where they were, and what the
// player presses while the menu is open never reaches the fight.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/MatchFixture.h"
#include "match/PauseFixture.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "skills/projectiles/BaseSkill.h"

namespace match_test {
namespace {

using bx::InputButton;

// A control script that plays in fight time. While the game is paused it keeps holding what it
// held, and the player's restless hands tap every button and push the stick now and then: none of
// it may reach the fight.
class FightTimeScript : public bx::InputSource {
public:
    explicit FightTimeScript(bx::World& world) : world_(world) {}
    bx::ScriptedInput script;
    void Poll(bx::InputFrame& frame) override {
        if (world_.timeScale() > 0) {
            script.Poll(frame);
            last_ = frame;
            return;
        }
        frame.held = last_.held;
        frame.axes = last_.axes;
        if (++restless_ % 4 == 0) {
            for (size_t b = 0; b < bx::kInputButtonCount; ++b) frame.tapped[b] = true;
            frame.axes[0] = restless_ % 8 == 0 ? 1.0f : -1.0f;
        }
    }

private:
    bx::World& world_;
    bx::InputFrame last_;
    int restless_ = 0;
};

struct FrameRecord {
    StateID player = StateID::NullStateID, npc = StateID::NullStateID;
    int32_t playerHP = 0, npcHP = 0;
    float playerKI = 0, npcKI = 0;
    float playerX = 0, playerY = 0, npcX = 0, npcY = 0;
    int projectiles = 0;
    // Waiting: the computer's delayed changes and its pause before choosing again, a power-up's
    // change of look...
    int routines = 0;
    bool operator==(const FrameRecord&) const = default;
};

std::string Describe(const FrameRecord& r) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "P %s hp%d ki%.3f (%.3f,%.3f) | N %s hp%d ki%.3f (%.3f,%.3f) | skills %d",
                  std::string(ToString(r.player)).c_str(), r.playerHP, r.playerKI, r.playerX, r.playerY,
                  std::string(ToString(r.npc)).c_str(), r.npcHP, r.npcKI, r.npcX, r.npcY, r.projectiles);
    return text;
}

class PausedFight : public MatchFixture {
protected:
    static constexpr int kFrames = 600;

    // Daro against the computer's Zanto; the player combos, blasts and charges. After fight frame
    // pauseAt (0: never) the player presses Escape, and pauseFrames frames after the menu opened
    // presses its resume button.
    std::vector<FrameRecord> Play(int pauseAt, int pauseFrames, uint32_t* lastDraw = nullptr) {
        std::vector<FrameRecord> trace;
        FighterSandbox sandbox;
        SandboxSettings settings = Choice("DARO", 1, "ZANTO");
        settings.rules = SandboxRules::Arcade;
        settings.dummy = DummyMode::AI;
        settings.difficulty = GameDifficult::HARD;
        EXPECT_TRUE(sandbox.Build(world(), settings));
        if (!sandbox.player || !sandbox.npc) return trace;
        FightTimeScript input(world());
        bx::ScriptedInput& p = input.script;
        for (uint32_t f : {20u, 37u, 54u, 72u}) p.Tap(f, InputButton::ATK);
        p.Tap(140, InputButton::KI);
        p.Tap(200, InputButton::KI);
        p.Press(260, InputButton::CHARGE);
        p.Release(330, InputButton::CHARGE);
        p.SetAxis(340, bx::InputAxis::Horizontal, 1);
        p.SetAxis(380, bx::InputAxis::Horizontal, 0);
        for (uint32_t f = 400; f < 560; f += 17) p.Tap(f, InputButton::ATK);
        bx::Input::Shared().AddSource(&input);

        SandboxMatch* match = MakePausableMatch(world(), &sandbox);
        bx::KeyboardInput& keys = bx::Input::Shared().keyboard();

        sandbox.player->gameObject().SetPosition({-30, 14, 0});
        sandbox.npc->gameObject().SetPosition({30, 14, 0});
        bool pressing = false, paused = false;
        int pausedFor = 0;
        while (trace.size() < size_t(kFrames)) {
            const bool fightRuns = world().timeScale() > 0;  // the frame's time is set as it begins
            Step();
            if (fightRuns) trace.push_back(Record(sandbox));
            if (pressing) keys.SetKey(SDL_SCANCODE_ESCAPE, false);
            pressing = false;
            if (!paused && pauseAt > 0 && trace.size() == size_t(pauseAt)) {
                keys.SetKey(SDL_SCANCODE_ESCAPE, true);
                pressing = paused = true;
            }
            if (PauseMenu* menu = PauseMenuOpener::OpenMenu(); menu && ++pausedFor == pauseFrames) {
                EXPECT_EQ(world().timeScale(), 0);
                if (!menu->ResumeButton) {
                    ADD_FAILURE() << "the pause menu has no resume button";
                    break;
                }
                menu->ResumeButton->Click();
            }
        }
        EXPECT_EQ(match->pauses, pauseAt > 0 ? 1 : 0);
        EXPECT_EQ(match->resumes, match->pauses);
        bx::Input::Shared().RemoveSource(&input);
        if (lastDraw) *lastDraw = uint32_t(world().random().Range(0, 1 << 30));
        return trace;
    }

    FrameRecord Record(const FighterSandbox& sandbox) {
        const BaseCharacter& a = *sandbox.player;
        const BaseCharacter& b = *sandbox.partner;
        const bx::Vec3 pa = a.gameObject().position(), pb = b.gameObject().position();
        int skills = 0;
        for (bx::Component* c : world().components())
            if (dynamic_cast<BaseSkill*>(c) && c->isActiveAndEnabled()) ++skills;
        const AIControl* ai = sandbox.npc ? sandbox.npc->aiControl : nullptr;
        const int routines = int(world().routines().Count()) + (ai && ai->mChoiceDelay > 0 ? 1 : 0);
        return {a.stateID(), b.stateID(), a.HP(), b.HP(), a.KI(), b.KI(),
                pa.x,        pa.y,        pb.x,   pb.y,   skills, routines};
    }
};

TEST_F(PausedFight, AFightPausedAndResumedGoesOnAsIfNeverPaused) {
    uint32_t drawNever = 0, drawPaused = 0;
    const std::vector<FrameRecord> never = Play(0, 0, &drawNever);
    if (std::getenv("BRAWLIX_FIGHT_TRACE"))
        for (size_t i = 0; i < never.size(); ++i) std::printf("%zu %s\n", i + 1, Describe(never[i]).c_str());
    // Paused in a knock-back flight, with a ki blast in the air, in a charge, in a combo, while
    // the computer's delayed change waits, and right on frames a hit landed (its flash and sparks
    // just started).
    std::vector<int> pauses{75, 160, 250, 385, 440};
    int waits = 0;
    for (size_t i = 1; i < never.size() && waits < 2; ++i) {
        if (never[i].routines <= never[0].routines) continue;
        pauses.push_back(int(i + 1));
        ++waits;
        i += 60;  // the next one well apart
    }
    EXPECT_EQ(waits, 2) << "the fight should have timed sequences waiting to pause in";
    for (size_t i = 1; i < never.size() && pauses.size() < 11; ++i)
        if (never[i].npcHP != never[i - 1].npcHP || never[i].playerHP != never[i - 1].playerHP)
            pauses.push_back(int(i + 1));
    for (const int pauseAt : pauses) {
        SCOPED_TRACE("paused after fight frame " + std::to_string(pauseAt));
        RestartRun();
        const std::vector<FrameRecord> paused = Play(pauseAt, 90, &drawPaused);
        ASSERT_EQ(paused.size(), never.size());
        for (size_t i = 0; i < never.size(); ++i)
            ASSERT_EQ(paused[i], never[i]) << "fight frame " << i + 1 << "\n never: " << Describe(never[i])
                                           << "\npaused: " << Describe(paused[i]);
        EXPECT_EQ(drawPaused, drawNever) << "the paused run drew other random numbers";
    }
}

}  // namespace
}  // namespace match_test
