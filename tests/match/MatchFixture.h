#pragma once
// A headless world with the game's components registered and the shipped assets, for the match's
// pieces: stage records, HUD panels and the fighter sandbox.
#include <gtest/gtest.h>

#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/GameComponents.h"
#include "match/FighterSandbox.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "support/WorldFixture.h"

namespace match_test {

// The game's components and the player's states, as start-up registers them.
inline void RegisterGameComponentsForTests() {
    brawlix::RegisterGameComponents();
}

// Sandbox choices with the rest left at their defaults.
inline SandboxSettings Choice(std::string fighter, int level = 1, std::string opponent = {}, int map = 0,
                              std::string script = {}) {
    SandboxSettings s;
    s.fighter = std::move(fighter);
    s.level = level;
    s.opponent = std::move(opponent);
    s.map = map;
    s.scriptFile = std::move(script);
    return s;
}

class MatchFixture : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameComponentsForTests();
    }
    size_t Errors() const { return const_cast<MatchFixture*>(this)->logs().Count(" error: "); }
    std::string ErrorLines() {
        std::string all;
        for (const std::string& line : logs().Lines())
            if (line.find(" error: ") != std::string::npos) all += line + "\n";
        return all;
    }
};

}  // namespace match_test
