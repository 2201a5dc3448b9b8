// The cost of one frame of a busy exchange: two fighters on a stage trading combos, guards, super
// moves and ki blasts from looping input scripts, with 20 ki blasts in the air at all times (the
// ones that strike, meet or leave the stage are replaced from the pool), the hit flashes, guard
// sparks and auras they bring, the camera and both HUD panels. Headless: the simulation without
// drawing; BM_BusyExchangeDrawn adds the offscreen drawing of the same frame. BM_BusyExchangeVsAI
// puts the computer on the other side, its AI deciding every frame, with an ultimate in flight.
// BM_BusyExchangeTrainingTools is the first with the training tools shown (frame data, meter,
// input display), BM_BusyExchangeNoTrainingTools the first without them built: the tools' cost.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "fighter/player/PlayerControl.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameComponents.h"
#include "match/FighterSandbox.h"
#include "match/training/TrainingPartner.h"
#include "match/training/TrainingTools.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"
#include "support/BlastStorm.h"

// Set around each measured frame, so a debugger can stop at an allocation made inside one.
volatile bool g_inMeasuredFrame = false;

namespace {

using bx::InputAxis, bx::InputButton;

constexpr int kWarmUpFrames = 20000;

// Three seconds, repeated: close in, a full combo, a ki blast, a guard, then charge into the
// super move.
void PlayerScript(bx::ScriptedInput& s) {
    s.loop = true;
    s.SetAxis(0, InputAxis::Horizontal, 1);
    s.SetAxis(20, InputAxis::Horizontal, 0);
    for (uint32_t f : {24u, 40u, 56u, 80u}) s.Tap(f, InputButton::ATK);
    s.Tap(120, InputButton::KI);
    s.Press(140, InputButton::BLOCK);
    s.Release(150, InputButton::BLOCK);
    s.Press(155, InputButton::CHARGE);
    s.Tap(175, InputButton::ATK);
    s.Release(176, InputButton::CHARGE);
}

// Six seconds, repeated: the exchange above, then charge into the ultimate move (DARO's ring of
// ki blasts) and let it play out.
void PlayerScriptWithUltimate(bx::ScriptedInput& s) {
    PlayerScript(s);
    s.Press(190, InputButton::CHARGE);
    s.Tap(196, InputButton::KI);
    s.Release(198, InputButton::CHARGE);
    s.SetAxis(359, InputAxis::Horizontal, 0);  // the loop's length
}

// The partner answers with blasts, a guard and a counter.
void DummyScript(bx::ScriptedInput& s) {
    s.loop = true;
    s.Tap(10, InputButton::KI);
    s.Press(60, InputButton::BLOCK);
    s.Release(100, InputButton::BLOCK);
    s.Tap(110, InputButton::KI);
    s.Press(130, InputButton::CHARGE);
    s.Tap(150, InputButton::BLOCK);
    s.Release(151, InputButton::CHARGE);
}

// Who the second fighter is.
// Recorded: the partner plays the script's first loop back from a recorded slot, over and over.
enum class Partner : uint8_t { Script, AI, Recorded };
// The training tools: hidden (as the training ground starts), shown, or not built at all.
enum class Tools : uint8_t { Hidden, Shown, None };

class BusyExchange {
public:
    bool Build(bool drawn, bool ultimate, Partner partner = Partner::Script, Tools tools = Tools::Hidden) {
        ultimate_ = ultimate;
        bx::log::SetLevel(spdlog::level::err);
        brawlix::RegisterGameComponents();
        world_ = std::make_unique<bx::World>(bx::WorldSettings{7});
        if (drawn) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            if (!sdl_) return false;
            SDL_RenderSetLogicalSize(sdl_, 1280, 720);
            renderer_ = std::make_unique<bx::Renderer>(sdl_);
            renderer_->SetSoftwareTarget(surface_);
        }
        SandboxSettings settings;
        settings.fighter = "DARO";
        settings.opponent = "ZANTO";
        // Training rules: HP refills below a fifth, so the exchange never ends in a knock-out.
        settings.rules = SandboxRules::Training;
        if (partner == Partner::AI) {
            // The charged beam (Froxa's), the heaviest ultimate to run, at the hardest level.
            settings.opponent = "FROXA";
            settings.dummy = DummyMode::AI;
            settings.difficulty = GameDifficult::HELL;
        }
        if (!sandbox_.Build(*world_, settings)) return false;
        if (ultimate) {
            PlayerScriptWithUltimate(sandbox_.controls->script);
        } else {
            PlayerScript(sandbox_.controls->script);
        }
        DummyScript(sandbox_.controls->dummyScript);
        sandbox_.controls->UseScript();
        storm_.Prepare(*world_, *sandbox_.player, *sandbox_.partner);
        if (partner == Partner::Recorded) RecordPartner();
        if (tools == Tools::Shown) {
            // The study tools shown: frame data, meter and input display (their texts built each frame).
            sandbox_.tools->frameData = true;
            sandbox_.tools->inputDisplay = true;
        } else if (tools == Tools::None) {
            world_->Destroy(&sandbox_.tools->gameObject());
            sandbox_.tools = nullptr;
        }
        return true;
    }

    // One loop of the partner's script kept into slot 1 as it plays, then played back in a loop.
    void RecordPartner() {
        TrainingPartner& tools = *sandbox_.partnerTools;
        PartnerRecording& slot = tools.slot(0);
        slot.Clear();
        RecordedFrame last;
        for (int i = 0; i < kScriptLoop; ++i) {
            Frame();
            last = RecordedFrame::Of(sandbox_.controls->dummyInput, last);
            slot.Add(last);
        }
        sandbox_.controls->dummyScript.Clear();
        tools.SetPlayback(TrainingPartner::Playback::Loop);  // the loop plays slot 1 until one is recorded
    }

    // Starts drawing every frame (after the simulation's warm-up, which drawing would make long).
    void StartDrawing() {
        if (renderer_) world_->AddSystem(renderer_.get());
    }

    void Frame() {
        storm_.TopUp();
        // Enough KI for the ultimate each round, below the full KI at which the charge transforms.
        PlayerControl& p = *sandbox_.player;
        if (ultimate_ && p.KI() < kUltimateKi) p.SetKI(kUltimateKi);
        // The computer launches its own ultimate three seconds after each of the player's, paid
        // for, so one of the two is nearly always in flight.
        if (NpcControl* npc = sandbox_.npc; npc && ++frame_ % kUltimatePeriod == kUltimatePeriod / 2) {
            if (npc->KI() < kUltimateKi) npc->SetKI(kUltimateKi);
            npc->aiControl->ChangeTask(TaskIndex::WantToUltimateMove);
        }
        world_->Step();
    }

    // Whether either fighter is in its ultimate move.
    bool UltimateRunning() const {
        return sandbox_.player->stateID() == StateID::UltimateMoveStateID ||
               (sandbox_.partner && sandbox_.partner->stateID() == StateID::UltimateMoveStateID);
    }

    ~BusyExchange() {
        if (renderer_) world_->RemoveSystem(renderer_.get());
        world_.reset();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<bx::World> world_;
    std::unique_ptr<bx::Renderer> renderer_;
    FighterSandbox sandbox_;
    BlastStorm storm_;
    uint64_t frame_ = 0;
    bool ultimate_ = false;
    static constexpr float kUltimateKi = 70;
    static constexpr uint64_t kUltimatePeriod = 360;  // frames: the player's script loop
    static constexpr int kScriptLoop = 152;           // frames: one loop of the partner's script
};

void Run(benchmark::State& state, bool drawn, bool ultimate = false, Partner partner = Partner::Script,
         Tools tools = Tools::Hidden) {
    BusyExchange fight;
    if (!fight.Build(drawn, ultimate, partner, tools)) {
        state.SkipWithError("the training stage could not be built");
        return;
    }
    // Warm-up: every pool grown to what the exchange needs (the shared effect pool settles after
    // about three minutes of this exchange; the routines' frame lists, with the computer's
    // delayed changes, after about five), every sound and skin loaded; then the drawing's own.
    for (int i = 0; i < kWarmUpFrames; ++i) fight.Frame();
    fight.StartDrawing();
    for (int i = 0; i < 60; ++i) fight.Frame();

    uint64_t frames = 0, allocations = 0, inUltimate = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        g_inMeasuredFrame = true;
        fight.Frame();
        g_inMeasuredFrame = false;
        allocations += bench::Allocations() - before;
        ++frames;
        inUltimate += fight.UltimateRunning() ? 1 : 0;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["ultimate_share"] = double(inUltimate) / double(frames);
    ConfigDataManager::Clear();
}

void BM_BusyExchange(benchmark::State& state) {
    Run(state, false);
}
// The same with the training tools shown (frame data, meter, input display), and without them
// built at all: the two to compare.
void BM_BusyExchangeTrainingTools(benchmark::State& state) {
    Run(state, false, false, Partner::Script, Tools::Shown);
}
void BM_BusyExchangeNoTrainingTools(benchmark::State& state) {
    Run(state, false, false, Partner::Script, Tools::None);
}
void BM_BusyExchangeDrawn(benchmark::State& state) {
    Run(state, true);
}
// The same exchange with the player's ultimate move in the air once every six seconds.
void BM_BusyExchangeWithUltimate(benchmark::State& state) {
    Run(state, false, true);
}
// The computer against the looping player with its ultimate, each side's ultimate every six seconds.
void BM_BusyExchangeVsAI(benchmark::State& state) {
    Run(state, false, true, Partner::AI);
}
// The partner playing its moves back from a recorded slot instead of its script.
void BM_BusyExchangeVsRecording(benchmark::State& state) {
    Run(state, false, false, Partner::Recorded);
}
BENCHMARK(BM_BusyExchange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyExchangeVsRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyExchangeTrainingTools)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyExchangeNoTrainingTools)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyExchangeWithUltimate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyExchangeVsAI)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyExchangeDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
