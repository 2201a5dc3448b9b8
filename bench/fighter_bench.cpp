// One fighter's cost per frame in a fight: the player's fighter from "Characters/PLAYER" at a
// real power level, flying about, charging ki with its aura and teleporting, driven by a looping
// input script: state step and transition check, movement, skeletal animation and effects.
#include <benchmark/benchmark.h>

#include <memory>

#include "fighter/BaseCharacter.h"
#include "fighter/IFighterRules.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/player/PlayerControl.h"
#include "flow/GameComponents.h"
#include "framework/GameConfig.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/templates/Templates.h"
#include "skills/stage/IStageBounds.h"
#include "support/AllocationCounter.h"

namespace {

class Stage : public bx::Component, public IStageBounds {
public:
    StageBounds stageBounds() const override { return {.left = -200, .right = 200, .sky = 150, .ground = 0}; }
};

struct Rules : IFighterRules {
    GameMode gameMode() const override { return GameMode::ARCADE; }
    GameDifficult savedDifficult() const override { return GameDifficult::MEDIUM; }
};

class StandingOpponent : public BaseCharacter {
public:
    void AlertAI(StateID) override {}
};

// Four seconds of play, repeated: fly right and up, charge, fly back, teleport, guard.
void WriteScript(bx::ScriptedInput& script) {
    using bx::InputAxis, bx::InputButton;
    script.loop = true;
    script.SetAxis(0, InputAxis::Horizontal, 1);
    script.SetAxis(0, InputAxis::Vertical, 0.5f);
    script.SetAxis(50, InputAxis::Horizontal, 0);
    script.SetAxis(50, InputAxis::Vertical, 0);
    script.Press(60, InputButton::CHARGE);
    script.Release(130, InputButton::CHARGE);
    script.SetAxis(140, InputAxis::Horizontal, -1);
    script.SetAxis(180, InputAxis::Horizontal, 0);
    script.Tap(190, InputButton::TELEPORT);
    script.Press(210, InputButton::BLOCK);
    script.Release(235, InputButton::BLOCK);
    script.SetAxis(240, InputAxis::Horizontal, 0);
}

void BM_FighterFrame(benchmark::State& state) {
    bx::log::SetLevel(spdlog::level::err);
    brawlix::RegisterGameComponents();
    bx::World world(bx::WorldSettings{7});
    bx::GameObject* stage = world.CreateObject("Stage");
    stage->SetTag("MAP");
    stage->AddComponent<Stage>();

    auto input = std::make_unique<bx::Input>();
    bx::ScriptedInput script;
    WriteScript(script);
    input->AddSource(&script);
    bx::AttachInput(world, *input);

    Rules rules;
    bx::GameObject* root = bx::Templates::Instantiate(world, GameConfig::PLAYER_TEMPLATE_PATH);
    if (!root) {
        state.SkipWithError("the fighter template did not load");
        return;
    }
    root->SetPosition({-60, 14, 0});
    auto* player = root->GetComponent<PlayerControl>();
    player->rules = &rules;
    player->inputCtr.SetSource(input.get());
    bx::GameObject* npc = world.CreateObject("NPC");
    npc->SetPosition({60, 14, 0});
    auto* opponent = npc->AddComponent<StandingOpponent>();
    player->_oppenent = opponent;
    opponent->_oppenent = player;
    player->InitFighter({CharacterInfoLibrary::Load("DARO_LV1"), CharacterInfoLibrary::Load("DARO_LV2")});
    player->StartFight();
    // Warm-up: pools grown, and the one transformation of the run (its skin-change routine is the
    // only allocation a fighter makes in a fight) done.
    for (int i = 0; i < 1200; ++i) world.Step();

    uint64_t frames = 0, switches = 0;
    StateID last = player->stateID();
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::Allocations();  // around the frame only, not the harness
        world.Step();
        allocations += bench::Allocations() - before;
        ++frames;
        if (player->stateID() != last) ++switches, last = player->stateID();
    }
    state.counters["state_switches_per_s"] =
        static_cast<double>(switches) * 60.0 / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FighterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
