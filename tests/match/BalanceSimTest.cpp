// Balancing runs: the same results on one worker and on three, every match ending with a winner
// or a draw, fighter names checked, the CSV adding up, and the win-rate chart.
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "flow/ConfigDataManager.h"
#include "match/BalanceSim.h"
#include "match/BalanceSimChart.h"
#include "match/InGameManager.h"
#include "match/MatchFixture.h"
#include "opponent/NpcControl.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"
#include "support/BrawlixBinary.h"
#include "support/GoldenImage.h"

namespace match_test {
namespace {

// Runs computer-against-computer matches through BalanceSim and checks the plan, the outcomes, the
// CSV and the chart drawn from them. Options turns a list of fighters into settings with a fixed
// seed; BalanceSim plans one entry per ordered pair and repeat, plays them, and returns a report
// that the tests compare or write into the temporary folder. SetUp must load the tables before any
// fighter name can be resolved, and it points the data directory at that folder until TearDown
// clears the override.
class BalanceSimTest : public bx::test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        RegisterGameComponentsForTests();
        ASSERT_TRUE(FighterSandbox::LoadTables());
        ASSERT_TRUE(ConfigDataManager::LoadTable(2));
        // What a match built here saves stays in the test's folder.
        bx::DataDirectory::Override(dir.path());
    }
    void TearDown() override {
        bx::DataDirectory::Override({});
        IsolatedTest::TearDown();
    }
    // Uses EXPECT rather than ASSERT because a GoogleTest ASSERT can only return from a void
    // function. A name that fails to resolve therefore marks the test as failed but still returns
    // the options.
    BalanceSimOptions Options(const std::string& fighters, int matches, int jobs) {
        BalanceSimOptions o;
        std::string error;
        EXPECT_TRUE(BalanceSim::ResolveFighters(fighters, o.fighters, error)) << error;
        o.matchesPerPair = matches;
        o.jobs = jobs;
        o.seed = 99;
        // 7200 frames, two minutes at 60 steps a second; a match still undecided then counts as a
        // draw.
        o.maxFrames = 60 * 120;
        return o;
    }
    // Reads in binary so that a comparison covers the exact bytes. A file that can't be opened
    // gives an empty string, so callers assert that WriteCsv succeeded first.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bx::test::TempDir dir;
};

TEST_F(BalanceSimTest, OneWorkerAndThreeWorkersGiveTheSameResults) {
    BalanceSimOptions options = Options("DARO,ZANTO,KUMBO", 1, 1);
    const BalanceSimReport alone = BalanceSim::Run(options);
    // Only the worker count changes between the two runs; seed, fighters and frame limit stay the
    // same, so a difference in results can only come from how the matches are spread.
    options.jobs = 3;
    const BalanceSimReport spread = BalanceSim::Run(options);
    EXPECT_EQ(alone.jobs, 1);
    EXPECT_EQ(spread.jobs, 3);
    // Three fighters make 3 * 2 = 6 ordered pairs, with one match each.
    ASSERT_EQ(alone.matches.size(), 6u);
    ASSERT_EQ(spread.matches.size(), alone.matches.size());
    for (size_t i = 0; i < alone.matches.size(); ++i) {
        // Results must stand in plan order, whichever worker finishes first.
        EXPECT_EQ(spread.matches[i].index, i);
        EXPECT_EQ(spread.matches[i].winner, alone.matches[i].winner) << "match " << i;
        EXPECT_EQ(spread.matches[i].frames, alone.matches[i].frames) << "match " << i;
        EXPECT_EQ(spread.matches[i].ultimates, alone.matches[i].ultimates) << "match " << i;
        EXPECT_EQ(spread.matches[i].transforms, alone.matches[i].transforms) << "match " << i;
        EXPECT_EQ(spread.matches[i].teleports, alone.matches[i].teleports) << "match " << i;
    }
    // The computer's moves are counted and summed alike.
    EXPECT_GT(alone.teleports, 0u);
    EXPECT_EQ(spread.ultimates, alone.ultimates);
    EXPECT_EQ(spread.transforms, alone.transforms);
    EXPECT_DOUBLE_EQ(spread.minutesFought, alone.minutesFought);
    const std::string a = (dir.path() / "alone.csv").string(), b = (dir.path() / "spread.csv").string();
    ASSERT_TRUE(BalanceSim::WriteCsv(alone, a));
    ASSERT_TRUE(BalanceSim::WriteCsv(spread, b));
    EXPECT_EQ(ReadFile(a), ReadFile(b));
}

TEST_F(BalanceSimTest, AMatchIsTheGamesBattleWithTheComputerOnBothSides) {
    SimMatch match;
    match.player = 0;
    match.opponent = 1;
    match.seed = 5;
    bx::World world(bx::WorldSettings{match.seed});
    InGameManager* manager = BalanceSim::BuildMatch(world, match, GameDifficult::HARD);
    ASSERT_NE(manager, nullptr);
    // The cast gives null unless the fighter is computer-controlled, so this also proves that the
    // player's seat isn't held by a human control.
    auto* player = dynamic_cast<NpcControl*>(manager->playerP1);
    auto* opponent = dynamic_cast<NpcControl*>(manager->npcP2);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_TRUE(player->playerSide());
    EXPECT_FALSE(opponent->playerSide());
    ASSERT_NE(player->aiRecord, nullptr);
    EXPECT_EQ(player->aiRecord->diffcult, int(GameDifficult::HARD));
    EXPECT_EQ(opponent->aiRecord->diffcult, int(GameDifficult::HARD));
    // No help prompt holds the opening: the fight starts after its eleven steps (about 7 s).
    for (int frame = 0; frame < 60 * 10 && !manager->fighting(); ++frame) world.Step();
    EXPECT_TRUE(manager->fighting());
}

TEST_F(BalanceSimTest, EveryMatchEndsWithAWinnerOrADrawAtTheFrameLimit) {
    BalanceSimOptions options = Options("DARO,ZANTO", 2, 1);
    // The loop's reference to the matches member keeps the whole temporary report alive until the
    // loop ends.
    for (const SimOutcome& m : BalanceSim::Run(options).matches) {
        EXPECT_TRUE(m.winner == SimWinner::Player || m.winner == SimWinner::Opponent) << "match " << m.index;
        EXPECT_GT(m.frames, 0u);
        // Strictly less: a match that reaches the limit reports exactly maxFrames, as the 30-frame
        // draws below do.
        EXPECT_LT(m.frames, uint32_t(options.maxFrames));
    }
    options.maxFrames = 30;  // nobody falls in half a second
    for (const SimOutcome& m : BalanceSim::Run(options).matches) {
        EXPECT_EQ(m.winner, SimWinner::Draw);
        EXPECT_EQ(m.frames, 30u);
    }
}

TEST_F(BalanceSimTest, TheMatchesOfAPlanHaveTheirOwnSeedsAndEveryOrderedPair) {
    BalanceSimOptions options = Options("DARO,ZANTO,KUMBO", 2, 1);
    options.maps = {0, 3};
    const std::vector<SimMatch> plan = BalanceSim::Plan(options);
    ASSERT_EQ(plan.size(), 12u);  // six ordered pairs, two matches each
    // The map list is walked within a pair, so its first match is on map 0 and its second on map
    // 3.
    EXPECT_EQ(plan[0].map, 0);
    EXPECT_EQ(plan[1].map, 3);
    // The order is player, then opponent, then repeat: entries 0 and 1 share a pair, and entry 2
    // keeps the player but moves on to the next opponent.
    EXPECT_EQ(plan[0].player, plan[1].player);
    EXPECT_EQ(plan[2].player, plan[0].player);
    EXPECT_NE(plan[2].opponent, plan[0].opponent);
    EXPECT_NE(plan[0].seed, plan[1].seed);
    options.seed = 100;
    EXPECT_NE(BalanceSim::Plan(options)[0].seed, plan[0].seed);
}

TEST_F(BalanceSimTest, FighterListsAreCheckedByName) {
    std::vector<int> fighters;
    std::string error;
    // Names match in any letter case, spaces around an item are ignored, and a number is taken as
    // a fighter's index, hence 0, 1, 2.
    EXPECT_TRUE(BalanceSim::ResolveFighters("daro, Zanto,2", fighters, error)) << error;
    EXPECT_EQ(fighters, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(BalanceSim::ResolveFighters("all", fighters, error));
    EXPECT_EQ(fighters.size(), ConfigDataManager::configFighter->records.size() - 1);  // one still to come
    for (const char* bad : {"DARO,NOBODY", "DARO,,ZANTO", "DARO,daro", ""}) {
        // Cleared for each case, or the message left by the previous one would satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(BalanceSim::ResolveFighters(bad, fighters, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    BalanceSim::ResolveFighters("DARO,NOBODY", fighters, error);
    EXPECT_NE(error.find("'NOBODY' is not a fighter"), std::string::npos) << error;
}

TEST_F(BalanceSimTest, TheCommandRefusesAnUnknownFighterClearly) {
    std::string output;
    // The command must exit with status 2 and also put the resolver's message in its output.
    EXPECT_EQ(
        bx::test::RunCommand(bx::test::BrawlixBinary() + " sim --fighters DARO,NOBODY --matches 1", output),
        2)
        << output;
    EXPECT_NE(output.find("'NOBODY' is not a fighter"), std::string::npos) << output;
}

TEST_F(BalanceSimTest, TheCsvRowsAddUp) {
    BalanceSimOptions options = Options("DARO,ZANTO,KUMBO", 1, 2);
    const BalanceSimReport report = BalanceSim::Run(options);
    const std::string path = (dir.path() / "pairs.csv").string();
    ASSERT_TRUE(BalanceSim::WriteCsv(report, path));
    std::istringstream csv(ReadFile(path));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "player,opponent,matches,player_wins,opponent_wins,draws,failed,mean_frames");
    int rows = 0, total = 0;
    while (std::getline(csv, line)) {
        ++rows;
        char a[64], b[64];
        int matches = 0, pw = 0, ow = 0, draws = 0, failed = 0;
        double frames = 0;
        // Each name is read up to the comma, at most 63 characters so that the terminator fits in
        // 64. All eight fields must convert, so a missing column fails here.
        ASSERT_EQ(std::sscanf(line.c_str(), "%63[^,],%63[^,],%d,%d,%d,%d,%d,%lf", a, b, &matches, &pw, &ow,
                              &draws, &failed, &frames),
                  8)
            << line;
        EXPECT_STRNE(a, b);
        // Failed matches have their own column and still count as played, so the sum needs all
        // four outcomes.
        EXPECT_EQ(matches, pw + ow + draws + failed) << line;
        EXPECT_GT(frames, 0) << line;
        total += matches;
    }
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(total, int(report.matches.size()));
    // The standings count each match once per side.
    int wins = 0, played = 0;
    for (const SimFighterResult& s : report.standings) wins += s.wins, played += s.matches;
    // Six matches give twelve appearances, one for each side.
    EXPECT_EQ(played, 2 * total);
    // A match has at most one winner, and a draw or a failure has none, so wins may fall short of
    // the total.
    EXPECT_LE(wins, total);
}

// A four-fighter round robin's results, fixed (a fight's changes must not move the picture).
BalanceSimReport FixedRoundRobin() {
    BalanceSimReport report;
    report.fighters = {0, 1, 2, 3};
    BalanceSimOptions options;
    options.fighters = report.fighters;
    options.matchesPerPair = 4;
    // Taking the pairs from the real plan keeps each index in step with its pair; with four
    // matches per pair, index % 4 is the match's place within the pair.
    const std::vector<SimMatch> plan = BalanceSim::Plan(options);
    for (const SimMatch& m : plan) {
        // The lower index wins three of four as the player, one of four as the opponent; a draw
        // now and then.
        const uint32_t k = m.index % 4;
        // For 0 against 1 the player wins at k = 0, 1 and 2; for 1 against 0 the player wins only
        // at k = 3. The lower index thus takes three of four from either seat.
        SimWinner w = (m.player < m.opponent) == (k != 3) ? SimWinner::Player : SimWinner::Opponent;
        if (m.player == 3 && m.opponent == 0 && k == 2) w = SimWinner::Draw;
        // Lengths run 1800, 1860, 1920 and 1980 frames, a mean of 1890 for each pair.
        report.matches.push_back({m.index, w, 1800 + 60 * k});
    }
    // Comes after the loop because the totals are summed from the finished list of matches.
    BalanceSim::Tally(plan, report);
    return report;
}

TEST_F(BalanceSimTest, TheWinRateChartMatchesItsReference) {
    const BalanceSimReport report = FixedRoundRobin();
    // Both seats are pooled: 6 wins in 8 matches is 0.75, which leaves fighter 1 with 2 in 8.
    EXPECT_DOUBLE_EQ(report.WinShare(0, 1), 0.75);  // three as the player, three of four as the opponent
    EXPECT_DOUBLE_EQ(report.WinShare(1, 0), 0.25);
    const std::string path = (dir.path() / "chart.png").string();
    ASSERT_TRUE(WriteWinRateChart(report, path));
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    // The loaded surface's pixel format depends on the PNG, so it is converted to one fixed format
    // before the comparison; the conversion is a new surface, and both have to be freed.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 1280);
    bx::test::ExpectMatchesGolden(frame, "match", "sim_win_rates");
    SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace match_test
