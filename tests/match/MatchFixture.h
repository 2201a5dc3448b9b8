#pragma once
// A headless world with the game's components registered and the shipped assets, for the match's
// pieces: stage records, HUD panels and the fighter sandbox; and the same drawn into a frame for
// the screenshot tests.
#include <gtest/gtest.h>

#include <span>

#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/GameComponents.h"
#include "match/FighterSandbox.h"
#include "platform/render/RenderFixture.h"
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
    // Sandbox settings to be refused, and the message that names what is wrong with them.
    struct Refused {
        SandboxSettings settings;
        const char* message;
    };
    // Builds each in a fresh world of its own: each must be refused with its message logged.
    void ExpectRefused(std::span<const Refused> cases) {
        for (const Refused& c : cases) {
            bx::World fresh;
            FighterSandbox attempt;
            EXPECT_FALSE(attempt.Build(fresh, c.settings)) << c.message;
            EXPECT_TRUE(logs().Contains(c.message)) << c.message;
        }
        world().MakeCurrent();
    }
};

// The training ground drawn into the offscreen frame, for the tests comparing it with its
// references: the game's components registered and a sandbox to build the fight in.
class SandboxGolden : public bx::test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterGameComponentsForTests();
    }
    FighterSandbox sandbox;
};

}  // namespace match_test
