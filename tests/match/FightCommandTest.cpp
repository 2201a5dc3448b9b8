// `brawlix fight` end to end: unknown choices are refused with a message naming the option, and a
// short headless run plays through the loading overlay into the opening.
#include <gtest/gtest.h>

#include <string>

#include "support/BrawlixBinary.h"

namespace match_test {
namespace {

// Runs the binary with args; the exit code, the output in text.
int RunFight(const std::string& args, std::string& text) {
    return bx::test::RunCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + bx::test::BrawlixBinary() + " fight " + args,
        text);
}

TEST(FightCommand, UnknownChoicesAreRefusedNamingTheOption) {
    if (bx::test::BrawlixBinary().empty()) GTEST_SKIP() << "no brawlix binary";
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--fighter NOBODY --headless", "--fighter 'NOBODY' is not in DataTable/ConfigFighter"},
        {"--opponent 99 --headless", "--opponent '99' is not in DataTable/ConfigFighter"},
        {"--map 99 --headless", "--map 99 is not a stage"},
    };
    std::string text;
    for (const Case& c : cases) {
        EXPECT_EQ(RunFight(c.args, text), 2) << c.args << "\n" << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.args << "\n" << text;
    }
}

TEST(FightCommand, AShortHeadlessRunGoesThroughTheLoadingOverlayIntoTheMatch) {
    if (bx::test::BrawlixBinary().empty()) GTEST_SKIP() << "no brawlix binary";
    std::string text;
    ASSERT_EQ(RunFight("--fighter Zanto --opponent 0 --mode versus --headless --run-frames 60", text), 0)
        << text;
    EXPECT_NE(text.find("fight: undecided after 60 frames"), std::string::npos) << text;
    EXPECT_EQ(text.find("error"), std::string::npos) << text;
}

}  // namespace
}  // namespace match_test
