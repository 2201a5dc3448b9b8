/*
 * Checks the logging layer on top of spdlog: one logger for each area, one level for all of them,
 * and a capture that lets tests read what was logged. While a capture is alive it gathers lines
 * from every area in the form "area level: text". The level is shared by the whole process, so the
 * fixture remembers it and puts it back after each test.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bx {
namespace {

// Puts the level back whatever a test set.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { log::SetLevel(saved_); }

private:
    // Read when the fixture is built, which gtest does anew for each test before its body runs.
    spdlog::level::level_enum saved_ = log::Level();
};

TEST_F(LogTest, CaptureSeesEachLineWithItsAreaAndLevel) {
    log::Capture capture;
    log::Get("engine").warn("scene {} is slow", 2);
    log::Get("data").error("{}: field '{}' is missing", "Characters/PLAYER.json", "hp");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "engine warning: scene 2 is slow",
                                   "data error: Characters/PLAYER.json: field 'hp' is missing",
                               }));
    EXPECT_TRUE(capture.Contains("PLAYER.json", "'hp'"));
    EXPECT_FALSE(capture.Contains("PLAYER.json", "'mp'"));
    EXPECT_EQ(capture.Count("data error"), 1u);

    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    // Compares addresses: asking twice must give the same logger, not an equal one.
    EXPECT_EQ(&log::Get("data"), &log::Get("data")) << "one logger per area";
}

TEST_F(LogTest, NothingIsKeptWhileNoCaptureIsAlive) {
    // Logged before any capture exists, so it must not turn up in one made later.
    log::Get("engine").error("before");
    log::Capture capture;
    EXPECT_TRUE(capture.Lines().empty());
    {
        log::Capture nested;  // a second capture shares the lines and does not wipe them
        log::Get("engine").error("during");
        EXPECT_EQ(nested.Count("during"), 1u);
    }
    // The line outlives the nested capture and is there once, not once for each capture.
    EXPECT_EQ(capture.Count("during"), 1u);
}

TEST_F(LogTest, SetLevelFiltersEveryAreaIncludingLaterOnes) {
    log::Capture capture;
    log::SetLevel(spdlog::level::err);
    log::Get("engine").info("hidden info");
    log::Get("engine").warn("hidden warning");
    // This area is first asked for after SetLevel and must still start with the level in force.
    log::Get("log-test-new-area").warn("hidden in a new area");
    log::Get("engine").error("shown");
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"engine error: shown"}));

    // Works the other way too: loggers that already exist follow a lower level.
    log::SetLevel(spdlog::level::debug);
    EXPECT_EQ(log::Level(), spdlog::level::debug);
    log::Get("log-test-new-area").debug("now shown");
    EXPECT_TRUE(capture.Contains("log-test-new-area debug: now shown"));
}

TEST_F(LogTest, LevelNamesParseAndUnknownOnesAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        spdlog::level::level_enum level;
    };
    const Case cases[] = {
        {"trace", true, spdlog::level::trace},       {"debug", true, spdlog::level::debug},
        {"info", true, spdlog::level::info},         {"warn", true, spdlog::level::warn},
        {"warning", true, spdlog::level::warn},      {"error", true, spdlog::level::err},
        {"critical", true, spdlog::level::critical}, {"off", true, spdlog::level::off},
        {"INFO", false, spdlog::level::info},        {"", false, spdlog::level::info},
        {"verbose", false, spdlog::level::info},
    };
    for (const Case& c : cases) {
        // Starts at info so that the refused rows, which expect info, show that a failed parse
        // leaves the output alone. Names are case-sensitive: "INFO" is refused.
        spdlog::level::level_enum level = spdlog::level::info;
        EXPECT_EQ(log::ParseLevel(c.text, level), c.ok) << c.text;
        EXPECT_EQ(level, c.level) << c.text;
    }
}

TEST_F(LogTest, EnvironmentSetsTheLevelAndABadValueIsReported) {
    log::Capture capture;
    setenv("BRAWLIX_LOG_LEVEL", "error", 1);
    log::InitFromEnvironment();
    EXPECT_EQ(log::Level(), spdlog::level::err);

    // Moves away from err first, so that a bad value leaving the level alone can be told from the
    // earlier setting still being there.
    log::SetLevel(spdlog::level::info);
    setenv("BRAWLIX_LOG_LEVEL", "loud", 1);
    log::InitFromEnvironment();
    EXPECT_EQ(log::Level(), spdlog::level::info);
    EXPECT_TRUE(capture.Contains("BRAWLIX_LOG_LEVEL='loud' is not a level"));
    // The environment belongs to the process, so the bad value would otherwise reach later tests.
    unsetenv("BRAWLIX_LOG_LEVEL");
}

}  // namespace
}  // namespace bx
