/*
 * Runs the tournament from the draw of sixteen fighters to the champion's prize, and through the
 * save file in between. The manager is a singleton, so the fixture prepares it for each test with
 * loaded tables, a loaded save and a fresh profile. A test either joins with a seeded draw or
 * writes a bracket as stored text, then reports the player's matches one at a time. Results form
 * one flat list over the rounds, where 1 sends the first of a pair on and 0 the second. The player
 * sits last in the list, so a win of theirs is a 0.
 */
#include "flow/TournamentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/DataManager.h"
#include "data/SaveGameManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameManager.h"
#include "flow/ModeSelection.h"
#include "flow/SharedGameState.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

namespace {

// The same key is set at each start, so a restart opens the save file under the key it was written
// with.
constexpr const char* kDeviceKey = "tournament-test-device-key";

// The tournament over the shipped tables, a fresh profile and the save file of the test's data
// directory.
class TournamentTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(ConfigDataManager::LoadAll());
        Start();
        // Gives the test a new profile in memory. Restart loads the stored one instead, and does
        // so before Start, so the profile is in place when Init checks the bracket.
        DataManager::I().InitData();
    }
    // What a start of the game does with the save file: register, load, check.
    void Start() {
        // Order matters: the tournament is registered before Load so that its stored text has
        // somewhere to go, and Init comes last because it checks what was loaded.
        Orvelkit::SaveGameManager::I().SetDeviceKey(kDeviceKey);
        TournamentManager::I().RegisterSaveData();
        Orvelkit::SaveGameManager::I().Load(true, true);
        TournamentManager::I().Init();
    }
    // A new start of the game over what is on disk.
    void Restart() {
        RestartRun();
        ASSERT_TRUE(ConfigDataManager::LoadAll());
        DataManager::I().LoadSaveGameData();
        Start();
    }
    TournamentManager& tm() { return TournamentManager::I(); }
    // A bracket as stored: names "F0".."F14" and the player's, unless given.
    void SetBracket(std::vector<std::string> names, std::vector<int> results, int round,
                    GameDifficult difficult = GameDifficult::EASY) {
        // Starts from an empty record and goes through JSON and SetData, so the bracket passes the
        // same checks as a stored one. The results must reach the given round, for example 8 of
        // them for round 1, or SetData drops the bracket.
        TournamentSaveData d = TournamentSaveData::FromText("", "");
        d.FighterListIndex = std::move(names);
        d.ResultList = std::move(results);
        d.Round = round;
        d.CurrentDifficult = difficult;
        d.Serial = 1;
        tm().SetData(d.ToJson().dump());
    }
    // Puts the player at index 15, so the first opponent is "F14" at index 14.
    static std::vector<std::string> Names(std::string player = "DARO") {
        std::vector<std::string> names;
        for (int i = 0; i < 15; ++i) names.push_back("F" + std::to_string(i));
        names.push_back(std::move(player));
        return names;
    }
    // Wins every remaining match of the player.
    void WinRounds(int count, bx::Random& random) {
        // One call is one round for the player; four wins from round 0 make the champion.
        for (int i = 0; i < count; ++i) tm().PlayerEndGame(true, random);
    }
};

TEST_F(TournamentTest, ADrawHoldsSixteenDistinctPlayableFightersWithThePlayerLast) {
    const auto& records = ConfigDataManager::configFighter->records;
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        bx::Random random(seed);
        // From the second seed on a tournament is already running, and joining again replaces it
        // with a new draw.
        ASSERT_TRUE(tm().JoinTournament("KUMBO", random));
        const std::vector<std::string>& list = *tm().data().FighterListIndex;
        ASSERT_EQ(list.size(), 16u);
        EXPECT_EQ(list.back(), "KUMBO");
        // A set drops repeated names, so a size of 16 means that no fighter was drawn twice.
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 16u) << "seed " << seed;
        for (const std::string& name : list) {
            const int index = TournamentManager::FighterIndex(name);
            ASSERT_GE(index, 0) << name;
            EXPECT_NE(records[size_t(index)].price_type, CurrencyType::COMMING_SOON) << name;
        }
        EXPECT_EQ(tm().GetRound(), 0);
        // Neighbours in the list meet, so the player at 15 faces the fighter at 14.
        EXPECT_EQ(tm().GetEnemyIndex(), TournamentManager::FighterIndex(list[14]));
        EXPECT_TRUE(tm().IsPlayerAlive());
    }
}

TEST_F(TournamentTest, ASmallRosterRepeatsFightersAndARosterOfOneStartsNoTournament) {
    auto& records = ConfigDataManager::configFighter->records;
    // Cuts the loaded table itself. SetUp loads the tables again for the next test.
    records.resize(6);  // the player's and five others
    records[5].price_type = CurrencyType::COMMING_SOON;
    bx::Random random(5);
    ASSERT_TRUE(tm().JoinTournament(records[0].name, random));
    const std::vector<std::string>& list = *tm().data().FighterListIndex;
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list.back(), records[0].name);
    // Four fighters are left for 15 places, and 15 / 4 gives 3 full rounds, so each must appear at
    // least three times. The range stops before the last name, which is the player's.
    for (size_t i = 1; i < 5; ++i) EXPECT_GE(std::count(list.begin(), list.end() - 1, records[i].name), 3);
    EXPECT_EQ(std::count(list.begin(), list.end(), records[5].name), 0) << "a coming-soon fighter was drawn";
    EXPECT_EQ(std::count(list.begin(), list.end(), records[0].name), 1);
    EXPECT_TRUE(logs().Contains("only 4 fighters"));

    records.resize(1);
    // Ends the running tournament first, so that the check after the refused join shows that none
    // was started.
    tm().Surrender();
    EXPECT_FALSE(tm().JoinTournament(records[0].name, random));
    EXPECT_FALSE(tm().IsOnTournament());
}

TEST_F(TournamentTest, WinningARoundSimulatesTheOthersAndThePlayerLeadsTheNextList) {
    bx::Random random(3);
    // Pairs 0-6: top against ordinary both ways, and two pairs decided by a coin.
    std::vector<std::string> names = {"KIVRA", "F1",     "F2",     "BRAKK", "F4",  "F5",    "JORUN", "BEXOR",
                                      "F8",    "WENNET", "CHALDO", "F11",   "F12", "KUMBO", "F14",   "DARO"};
    // The sixteen names make eight pairs. KIVRA beats F1 (1), BRAKK beats F2 (0), WENNET beats F8
    // (0), CHALDO beats F11 (1) and KUMBO beats F12 (0). Results 2 and 3 are left unchecked
    // because a coin decides them.
    SetBracket(names, {}, 0);
    tm().PlayerEndGame(true, random);
    const std::vector<int>& results = *tm().data().ResultList;
    ASSERT_EQ(results.size(), 8u);
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(results[4], 0);
    EXPECT_EQ(results[5], 1);
    EXPECT_EQ(results[6], 0);
    EXPECT_EQ(results[7], 0) << "the player's own win";
    // The winner of pair i takes place i of the next list, so pair 4 puts WENNET at next[4] and
    // the player's pair 7 keeps DARO last.
    const auto next = *tm().GetFighterListAtRound(1);
    ASSERT_EQ(next.size(), 8u);
    EXPECT_EQ(next[0], "KIVRA");
    EXPECT_EQ(next[1], "BRAKK");
    EXPECT_EQ(next[4], "WENNET");
    EXPECT_EQ(next[6], "KUMBO");
    EXPECT_EQ(next.back(), "DARO");
    EXPECT_EQ(tm().GetRound(), 1);
    // In the list of eight the last pair is 6 and 7, so KUMBO is next.
    EXPECT_EQ(tm().GetEnemyIndex(), TournamentManager::FighterIndex("KUMBO"));

    // Two ordinary fighters: over many draws each side goes on sometimes.
    int firsts = 0;
    for (int i = 0; i < 40; ++i) {
        // Sets the bracket back to round 0 for each draw. Result 0 is 1 when "F0" goes on, so
        // firsts counts its wins; an even coin gives about 20 of 40, and the bounds leave wide
        // room around that.
        SetBracket(Names(), {}, 0);
        tm().PlayerEndGame(true, random);
        firsts += (*tm().data().ResultList)[0];
    }
    EXPECT_GT(firsts, 5);
    EXPECT_LT(firsts, 35);
}

TEST_F(TournamentTest, ALossSettlesEveryRemainingMatchForTheFirstOfItsPair) {
    struct Case {
        int round;
        size_t results;  // after the loss
    };
    // The second and third sums begin with the results already there before the loss: 8 after one
    // win, 14 after three (8 + 4 + 2).
    for (const Case c : {Case{0, 33}, Case{1, 8 + 12 + 1}, Case{3, 14 + 1 + 1}}) {
        bx::Random random(7);
        SetBracket(Names(), {}, 0);
        WinRounds(c.round, random);
        tm().PlayerEndGame(false, random);
        // Rounds count from 0 to 3, so 4 means that the bracket is over, here without the player
        // playing on.
        EXPECT_EQ(tm().GetRound(), 4) << c.round;
        EXPECT_EQ(tm().data().ResultList->size(), c.results) << c.round;
        EXPECT_EQ(tm().data().ResultList->back(), 1);
        EXPECT_FALSE(tm().IsPlayerAlive());
        EXPECT_FALSE(tm().IsChampion());
        ASSERT_TRUE(tm().GetFighterListAtRound(4)) << c.round;
        EXPECT_EQ(tm().GetFighterListAtRound(4)->size(), 1u);
        // Only a loss in round 0 fixes the winner: the first of each pair goes on from the start,
        // which carries "F0" through. After earlier wins the other matches were drawn at random.
        if (c.round == 0) {
            EXPECT_EQ(tm().GetFighterListAtRound(4)->front(), "F0");
        }
        // The bracket is over: a late report of the same match changes nothing.
        const TournamentSaveData before = tm().data();
        tm().PlayerEndGame(true, random);
        EXPECT_EQ(tm().data(), before);
    }
}

TEST_F(TournamentTest, TheAiDifficultyFollowsTheTournamentsDifficultyAndRound) {
    struct Case {
        GameDifficult difficult;
        int round;
        GameDifficult expected;
    };
    // The AI plays at the tournament's difficulty in round 0 and one step above it in rounds 2 and
    // 3. HELL is the top and stays as it is.
    for (const Case c : {Case{GameDifficult::EASY, 0, GameDifficult::EASY},
                         Case{GameDifficult::EASY, 3, GameDifficult::MEDIUM},
                         Case{GameDifficult::MEDIUM, 2, GameDifficult::HARD},
                         Case{GameDifficult::HARD, 3, GameDifficult::HELL},
                         Case{GameDifficult::HELL, 0, GameDifficult::HELL}}) {
        // As many zeros as the round needs, since a shorter list would be dropped. Zeros send the
        // second of each pair on, which keeps the player in.
        SetBracket(Names(), std::vector<int>(TournamentSaveData::ResultsBefore(c.round), 0), c.round,
                   c.difficult);
        EXPECT_EQ(tm().GetAILevel(), c.expected) << ToString(c.difficult) << " round " << c.round;
    }
}

TEST_F(TournamentTest, ATournamentSavedAfterRoundTwoResumesAtRoundThree) {
    // Set before joining, because the tournament takes its difficulty from the game manager at
    // that moment.
    GameManager::I().gameDifficult = GameDifficult::HARD;
    bx::Random random(11);
    ASSERT_TRUE(tm().JoinTournament("DARO", random));
    // No save is asked for here: joining and reporting matches must bring the bracket to disk
    // themselves, or the restart would find nothing.
    WinRounds(2, random);
    const TournamentSaveData saved = tm().data();
    const int enemy = tm().GetEnemyIndex();
    ASSERT_EQ(saved.Round, 2);

    Restart();
    EXPECT_EQ(tm().data(), saved);
    EXPECT_EQ(tm().GetRound(), 2);
    EXPECT_EQ(tm().CurrentDifficult(), GameDifficult::HARD);
    EXPECT_EQ(tm().GetEnemyIndex(), enemy);
    // HARD in round 2 is raised one step, so the resumed round has to count for the AI too.
    EXPECT_EQ(tm().GetAILevel(), GameDifficult::HELL);
    EXPECT_EQ(tm().GetFighterListAtRound(2)->size(), 4u);
    EXPECT_EQ(tm().GetFighterListAtRound(2)->back(), "DARO");
}

TEST_F(TournamentTest, TheChampionIsPaidOnceAndTheDifficultyCountsAsWon) {
    struct Case {
        GameDifficult difficult;
        bool ownsRewardFighter;
        int zeni;
        bool fighter;
    };
    // A first win at MEDIUM pays 50. HELL gives the reward fighter and no zeni, or 200 zeni when
    // that fighter is already owned.
    for (const Case c :
         {Case{GameDifficult::MEDIUM, false, 50, false}, Case{GameDifficult::HELL, false, 0, true},
          Case{GameDifficult::HELL, true, 200, false}}) {
        DataManager& profile = DataManager::I();
        profile.InitData();
        if (c.ownsRewardFighter)
            profile.UnlockNewCharacter(CurrencyType::ADS, 0, TournamentManager::sFighterRewardName);
        // Read after the unlock above, so that only the prize can account for the difference.
        const int zeniBefore = profile.zeni();
        GameManager::I().gameDifficult = c.difficult;
        bx::Random random(4);
        ASSERT_TRUE(tm().JoinTournament("DARO", random));
        WinRounds(4, random);
        ASSERT_TRUE(tm().IsChampion());
        const auto prize = tm().ClaimChampionReward();
        ASSERT_TRUE(prize) << ToString(c.difficult);
        EXPECT_EQ(prize->zeni, c.zeni);
        EXPECT_EQ(!prize->fighter.empty(), c.fighter);
        EXPECT_EQ(profile.zeni(), zeniBefore + c.zeni);
        // Asks for the fighter only where one was due; in the other cases the second half makes it
        // true.
        EXPECT_TRUE(profile.IsUnlockCharacter(TournamentManager::sFighterRewardName) || !c.fighter);
        EXPECT_FALSE(tm().IsOnTournament());
        EXPECT_FALSE(tm().ClaimChampionReward()) << "paid twice";
        EXPECT_EQ(profile.zeni(), zeniBefore + c.zeni);
        // The profile on disk holds exactly that.
        bx::Preferences::Shared().Reload();
        // Read back from storage, so a prize that was only added in memory would show up here.
        profile.LoadSaveGameData();
        EXPECT_EQ(profile.zeni(), zeniBefore + c.zeni);
        tm().SetData("");  // the next case starts with no earlier win
    }
    // A second win at a difficulty pays the lower prize.
    GameManager::I().gameDifficult = GameDifficult::MEDIUM;
    bx::Random random(4);
    ASSERT_TRUE(tm().JoinTournament("DARO", random));
    WinRounds(4, random);
    ASSERT_TRUE(tm().ClaimChampionReward());
    // Joining again must keep the record of the earlier win, because that is what lowers the prize
    // from 50 to 8.
    ASSERT_TRUE(tm().JoinTournament("DARO", random));
    WinRounds(4, random);
    EXPECT_EQ(tm().ClaimChampionReward()->zeni, 8);
}

TEST_F(TournamentTest, AGameStoppedBetweenThePrizeAndTheBracketsEndDoesNotPayAgain) {
    bx::Random random(8);
    GameManager::I().gameDifficult = GameDifficult::EASY;
    ASSERT_TRUE(tm().JoinTournament("DARO", random));
    WinRounds(4, random);
    // The save file as it was before the claim: the bracket's end never reached the disk.
    namespace fs = std::filesystem;
    const fs::path saveFile = dataDir() / std::string(Orvelkit::SaveGameManager::MANDATORY_SAVE_NAME);
    const fs::path kept = dataDir() / "kept";
    ASSERT_TRUE(fs::exists(saveFile));
    // Kept after the fourth win and before the claim, then put back below. The restart thus meets
    // a bracket that still looks unpaid next to a profile that already holds the prize.
    fs::copy_file(saveFile, kept);
    const int zeniBefore = DataManager::I().zeni();
    ASSERT_TRUE(tm().ClaimChampionReward());
    fs::copy_file(kept, saveFile, fs::copy_options::overwrite_existing);

    Restart();
    EXPECT_FALSE(tm().IsOnTournament()) << "the paid bracket is ended at start";
    EXPECT_FALSE(tm().ClaimChampionReward());
    // EASY pays 25 on the first win, and the restart must not add a second 25.
    EXPECT_EQ(DataManager::I().zeni(), zeniBefore + 25);
    EXPECT_TRUE(tm().data().IsFirstWinMode[0]);
}

TEST_F(TournamentTest, ABracketThatDoesNotAddUpIsLoggedAndDropped) {
    struct Case {
        std::string text;
        const char* logged;
    };
    const std::string names = R"(["A","B","C","D","E","F","G","H","I","J","K","L","M","N","O","P"])";
    const std::string fifteen = R"(["A","B","C","D","E","F","G","H","I","J","K","L","M","N","O"])";
    // Each text breaks one rule: not JSON, 15 names instead of 16, 2 results where round 1 needs
    // 8, a round out of range, and a result list of the wrong type.
    for (const Case& c : {
             Case{"not json", "not a JSON object"},
             Case{R"({"FighterListIndex":)" + fifteen + R"(,"ResultList":[],"Round":0})", "16 names"},
             Case{R"({"FighterListIndex":)" + names + R"(,"ResultList":[1,0],"Round":1})", "shorter than"},
             Case{R"({"FighterListIndex":)" + names + R"(,"ResultList":[],"Round":9})", "'Round'"},
             Case{R"({"FighterListIndex":)" + names + R"(,"ResultList":"x","Round":0})", "'ResultList'"},
         }) {
        // Cleared for each case, so that a message from the one before cannot satisfy the check.
        logs().Clear();
        tm().SetData(c.text);
        EXPECT_FALSE(tm().IsOnTournament()) << c.text;
        EXPECT_EQ(tm().GetFighterListAtRound(0), std::nullopt);
        EXPECT_EQ(tm().GetEnemyIndex(), -1);
        // A dropped bracket still leaves a usable record, with one first-win flag for each of the
        // four difficulties.
        EXPECT_EQ(tm().data().IsFirstWinMode.size(), 4u);
        EXPECT_TRUE(logs().Contains(c.logged)) << c.text;
    }
}

TEST_F(TournamentTest, TheModeScreenResumesARunningTournamentOrAsksBeforeGivingItUp) {
    ModeSelection mode;
    mode.profile = &DataManager::I().saveData;
    mode.OnSelectMode(GameMode::TOURNAMENT);
    EXPECT_EQ(mode.OnContinue(), ModeSelection::Next::FighterSelect) << "none running";
    mode.OnDifficultChange();  // MEDIUM
    // Set by hand because changing the difficulty on the screen does not start a tournament;
    // JoinTournament reads it from the manager.
    GameManager::I().gameDifficult = GameDifficult::MEDIUM;
    bx::Random random(2);
    ASSERT_TRUE(tm().JoinTournament("DARO", random));
    mode.OnDifficultChange();  // HARD
    // The screen now shows HARD while the running tournament is at MEDIUM, so going on would mean
    // giving that one up, and the player is asked first.
    EXPECT_EQ(mode.OnContinue(), ModeSelection::Next::ConfirmSurrender);
    mode.OnSelectMode(GameMode::ARCADE);
    mode.OnSelectMode(GameMode::TOURNAMENT);  // back on the tournament: its own difficulty
    EXPECT_EQ(mode.mCurrentDifficult, GameDifficult::MEDIUM);
    EXPECT_EQ(mode.OnContinue(), ModeSelection::Next::Tournament);
    ModeSelection::View view = mode.UpdateModeUI();
    EXPECT_TRUE(view.zeniRewardShown);
    // Matches the 50 zeni that a first win at MEDIUM pays.
    EXPECT_EQ(view.zeniReward, "x50");
    // At HELL the reward fighter is the prize while it is not owned.
    mode.OnDifficultChange();
    // Two steps lead from MEDIUM over HARD to HELL.
    mode.OnDifficultChange();
    view = mode.UpdateModeUI();
    EXPECT_TRUE(view.fighterRewardShown);
    EXPECT_FALSE(view.zeniRewardShown);
}

}  // namespace
