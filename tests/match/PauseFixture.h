#pragma once
// The training ground standing in for a match that can be paused: a component that tells both
// fighters to pause and resume, says whether the fight can be paused, and counts the ways out;
// the pause key handler; and the empty screen the battle sits under.
#include <SDL_scancode.h>

#include "fighter/BaseCharacter.h"
#include "fighter/player/PlayerControl.h"
#include "match/FighterSandbox.h"
#include "match/IPausableMatch.h"
#include "match/MatchFixture.h"
#include "match/PauseMenu.h"
#include "match/PauseMenuOpener.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/CanvasManager.h"

namespace match_test {

class SandboxMatch : public bx::Component, public IPausableMatch, public IMenuSceneLoader {
public:
    FighterSandbox* sandbox = nullptr;
    GameMode mode = GameMode::ARCADE;
    bool canPause = true;
    int pauses = 0, resumes = 0, exits = 0, menuScenes = 0;

    void OnPause() override {
        ++pauses;
        if (sandbox && sandbox->player) sandbox->player->OnPause();
        if (sandbox && sandbox->partner) sandbox->partner->OnPause();
    }
    void OnResume() override {
        ++resumes;
        if (sandbox && sandbox->player) sandbox->player->OnResume();
        if (sandbox && sandbox->partner) sandbox->partner->OnResume();
    }
    GameMode gameMode() const override { return mode; }
    bool CanPause() const override { return canPause; }
    void OnExitMatch() override { ++exits; }
    void LoadMenuScene() override { ++menuScenes; }
};

// Adds the stand-in match, the pause key handler and the empty screen under the battle.
inline SandboxMatch* MakePausableMatch(bx::World& world, FighterSandbox* sandbox) {
    bx::GameObject* host = world.CreateObject("[Match]");
    auto* match = host->AddComponent<SandboxMatch>();
    match->sandbox = sandbox;
    host->AddComponent<PauseMenuOpener>();
    Orvelkit::CanvasManager::Push("EmptyMenu");
    return match;
}

}  // namespace match_test
