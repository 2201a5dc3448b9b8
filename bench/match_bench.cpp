// The cost of one frame of a whole match: the game's battle scene (match manager, camera, battle
// HUD) with the computer on both sides, each AI deciding every frame, 20 ki blasts in the air at
// all times with the hit flashes, guard sparks and auras they bring, and each side's ultimate
// move launched in turn every three seconds. HP is topped up so nobody falls. BM_MatchStep runs
// the simulation only (nothing drawn: a balancing run's frame); BM_MatchFrameDrawn adds drawing
// the frame at 1280x720 with the software renderer. Both count allocations per frame after the
// warm-up (the target is 0).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "flow/ConfigDataManager.h"
#include "flow/GameComponents.h"
#include "match/BalanceSim.h"
#include "match/FighterSandbox.h"
#include "match/InGameManager.h"
#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"
#include "support/BlastStorm.h"

// Set around each measured frame, so a debugger can stop at an allocation made inside one.
volatile bool g_inMeasuredFrame = false;

namespace {

constexpr int kWarmUpFrames = 20000;
constexpr uint64_t kUltimatePeriod = 180;  // frames between ultimates, the sides taking turns
constexpr float kUltimateKi = 70;          // enough for the ultimate, below a transformation's full KI

class BusyMatch {
public:
    bool Build(bool drawn) {
        bx::log::SetLevel(spdlog::level::err);
        brawlix::RegisterGameComponents();
        if (!FighterSandbox::LoadTables() || !ConfigDataManager::LoadTable(2)) return false;
        world_ = std::make_unique<bx::World>(bx::WorldSettings{7});
        if (drawn) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
            sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            if (!sdl_) return false;
            SDL_RenderSetLogicalSize(sdl_, 1280, 720);
            renderer_ = std::make_unique<bx::Renderer>(sdl_);
            renderer_->SetSoftwareTarget(surface_);
        }
        const ConfigFighter& table = *ConfigDataManager::configFighter;
        SimMatch match;
        // Daro's ring of ki blasts against Froxa's charged beam, the heaviest ultimates to run.
        match.player = FighterSandbox::FindFighter(table, "DARO");
        match.opponent = FighterSandbox::FindFighter(table, "FROXA");
        match.seed = 7;
        manager_ = BalanceSim::BuildMatch(*world_, match, GameDifficult::HELL);
        if (!manager_) return false;
        for (int i = 0; i < 60 * 30 && !manager_->fighting(); ++i) world_->Step();
        fighters_[0] = dynamic_cast<NpcControl*>(manager_->playerP1);
        fighters_[1] = dynamic_cast<NpcControl*>(manager_->npcP2);
        if (!manager_->fighting() || !fighters_[0] || !fighters_[1]) return false;
        storm_.Prepare(*world_, *fighters_[0], *fighters_[1]);
        return true;
    }

    void StartDrawing() {
        if (renderer_) world_->AddSystem(renderer_.get());
    }

    void Frame() {
        storm_.TopUp();
        for (NpcControl* f : fighters_)
            if (f->HP() < f->maxHP * 3 / 5) f->SetHP(f->maxHP);
        if (++frame_ % kUltimatePeriod == 0) {
            NpcControl& f = *fighters_[(frame_ / kUltimatePeriod) % 2];
            if (f.KI() < kUltimateKi) f.SetKI(kUltimateKi);
            f.aiControl->ChangeTask(TaskIndex::WantToUltimateMove);
        }
        world_->Step();
    }

    bool decided() const { return manager_->decided(); }
    bool UltimateRunning() const {
        for (const NpcControl* f : fighters_)
            if (f->stateID() == StateID::UltimateMoveStateID) return true;
        return false;
    }

    ~BusyMatch() {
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
    InGameManager* manager_ = nullptr;
    NpcControl* fighters_[2] = {nullptr, nullptr};
    BlastStorm storm_;
    uint64_t frame_ = 0;
};

void Run(benchmark::State& state, bool drawn) {
    BusyMatch match;
    if (!match.Build(drawn)) {
        state.SkipWithError("the match could not be built");
        return;
    }
    // Warm-up: every pool grown to what the match needs, every sound and skin loaded; then the
    // drawing's own (textures, text rasters).
    for (int i = 0; i < kWarmUpFrames; ++i) match.Frame();
    match.StartDrawing();
    for (int i = 0; i < 120; ++i) match.Frame();
    if (match.decided()) {
        state.SkipWithError("the match ended during the warm-up");
        return;
    }
    uint64_t frames = 0, allocations = 0, inUltimate = 0;
    for (auto _ : state) {
        const uint64_t before = bench::Allocations();
        g_inMeasuredFrame = true;
        match.Frame();
        g_inMeasuredFrame = false;
        allocations += bench::Allocations() - before;
        ++frames;
        inUltimate += match.UltimateRunning() ? 1 : 0;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["ultimate_share"] = double(inUltimate) / double(frames);
    ConfigDataManager::Clear();
}

void BM_MatchStep(benchmark::State& state) {
    Run(state, false);
}
void BM_MatchFrameDrawn(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_MatchStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
