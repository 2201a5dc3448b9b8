// A child process saves in a loop and is killed at random moments. Whatever moment the kill
// lands on, the next load must give the last completed save or the one being written, whole,
// and never the defaults; the tournament bracket saved beside it belongs to the same save; and a
// reward claimed (a login step, a daily task) is found paid exactly when it is found claimed.
#include "DataFixture.h"
#include "data/DailyRewardManager.h"
#include "data/FighterCollection.h"
#include "data/LuckySpin.h"
#include "platform/core/Random.h"

#include "data/TournamentSaveData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace data::test {
namespace {

// Kills a child process at a moment of the test's choosing, rounds times over. Each round the
// child runs work(write end of a pipe) and never returns; untilKill(read end, round) reads what the
// child reports and sleeps until the kill is due; afterKill(read end, wait status, round) reads
// what is left in the pipe and checks what the child left behind. Stops at the first fatal
// failure, with no child left running.
template <class Work, class UntilKill, class AfterKill>
void KillRepeatedly(int rounds, Work work, UntilKill untilKill, AfterKill afterKill) {
    for (int round = 0; round < rounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            work(pipeFds[1]);
            _exit(2);  // work never returns; never run the parent's tests in the child
        }
        close(pipeFds[1]);
        untilKill(pipeFds[0], round);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!::testing::Test::HasFatalFailure()) afterKill(pipeFds[0], status, round);
        close(pipeFds[0]);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A record whose fields check each other, so a torn or mixed record cannot pass as whole.
class Counter : public Orvelkit::ISaveData {
public:
    nlohmann::ordered_json GetData() override {
        return {{"n", n}, {"pad", std::string(static_cast<size_t>(n % 1500), 'x')}, {"check", n * 7 + 3}};
    }
    void SetData(std::string_view data) override {
        n = 0;
        whole = data.empty();
        if (data.empty()) return;
        auto json = nlohmann::ordered_json::parse(data, nullptr, false);
        if (!json.is_object()) return;
        n = json.value("n", -1);
        whole = json.value("pad", std::string()).size() == static_cast<size_t>(n % 1500) &&
                json.value("check", -1) == n * 7 + 3;
    }
    void RegisterSaveData() override {
        Orvelkit::SaveGameManager::I().RegisterMandatoryData("counter", this);
    }
    int n = 0;
    bool whole = true;
};

// The tournament's bracket as save n leaves it: every fifth save a new bracket, the others each a
// round further, with the results of the rounds played.
TournamentSaveData BracketFor(int n) {
    TournamentSaveData d = TournamentSaveData::FromText("", "");
    if (n <= 0) return d;
    d.Serial = (n - 1) / 5 + 1;
    d.Round = (n - 1) % 5;
    d.FighterListIndex = std::vector<std::string>();
    for (int i = 0; i < TournamentSaveData::kNumFighter; ++i)
        d.FighterListIndex->push_back("F" + std::to_string(d.Serial) + "_" + std::to_string(i));
    d.ResultList = std::vector<int>();
    for (size_t i = 0; i < TournamentSaveData::ResultsBefore(d.Round); ++i)
        d.ResultList->push_back(int(i + n) % 2);
    d.CurrentDifficult = static_cast<GameDifficult>(d.Serial % kGameDifficultCount);
    d.IsFirstWinMode[0] = d.Serial > 1;
    return d;
}

// The save file's "tournament" entry, read back with the game's own reader.
class Bracket : public Orvelkit::ISaveData {
public:
    nlohmann::ordered_json GetData() override { return record.ToJson(); }
    void SetData(std::string_view data) override {
        record = TournamentSaveData::FromText(data, "tournament");
    }
    void RegisterSaveData() override {
        Orvelkit::SaveGameManager::I().RegisterMandatoryData("tournament", this);
    }
    TournamentSaveData record = TournamentSaveData::FromText("", "");
};

class KilledWhileSaving : public DataFixture {
protected:
    // Loads both stores as the game does at start; n of the save file and Zeni of the profile.
    std::pair<int, int> LoadBoth() {
        Orvelkit::SaveGameManager::ResetInstance();
        saves().SetDeviceKey(kTestDeviceKey);
        counter = Counter{};
        counter.RegisterSaveData();
        bracket = Bracket{};
        bracket.RegisterSaveData();
        saves().Load(true, true);
        EXPECT_TRUE(counter.whole) << "torn save record at " << counter.n;
        EXPECT_EQ(bracket.record, BracketFor(counter.n))
            << "the bracket is not the one of save " << counter.n;
        preferences().Reload();
        profile().LoadSaveGameData();
        return {counter.n, profile().zeni()};
    }

    // What the child tells the parent: a store it starts to write and one it finished.
    struct Report {
        int store;  // 0: save file, 1: profile
        int done;   // 0: starting, 1: the save returned
        int n;
    };

    // The child: continue from what is stored, write both stores in turn, reporting each step.
    [[noreturn]] void SaveForever(int report) {
        auto [n, zeni] = LoadBoth();
        auto tell = [report](int store, int done, int value) {
            const Report r{store, done, value};
            if (write(report, &r, sizeof r) != sizeof r) _exit(3);
        };
        for (int next = std::max(n, zeni) + 1;; ++next) {
            tell(0, 0, next);
            counter.n = next;
            bracket.record = BracketFor(next);
            saves().Save(true, true);
            tell(0, 1, next);
            tell(1, 0, next);
            profile().saveData.zeni = next;
            profile().SaveGameData();
            tell(1, 1, next);
        }
    }

    Counter counter;
    Bracket bracket;
};

TEST_F(KilledWhileSaving, EveryLoadGivesTheLastOrTheNextCompleteSaveNeverDefaults) {
    constexpr int kKills = 220;
    std::mt19937 random(20261223);
    std::chrono::microseconds roundTime{0};  // one round of both saves, measured on the first child
    int done[2] = {0, 0};                    // per store: the value of the last save that returned
    int writing[2] = {0, 0};                 // per store: the value being written when the kill came
    int kills = 0, completedSaves = 0, midSave = 0;
    auto take = [&](const Report& r) {
        if (r.done) {
            done[r.store] = r.n;
            ++completedSaves;
        } else {
            writing[r.store] = r.n;
        }
    };
    KillRepeatedly(
        kKills, [this](int report) { SaveForever(report); },
        [&](int reports, int) {
            Report r{};
            // Wait until the child has loaded and starts saving; the very first child completes one
            // round so that the kills can be spread over the time a round takes on this machine.
            if (read(reports, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) take(r);
            if (roundTime.count() == 0) {
                const auto start = std::chrono::steady_clock::now();
                while (!(r.store == 1 && r.done) &&
                       read(reports, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
                    take(r);
                }
                roundTime = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start);
            }
            std::uniform_int_distribution<long> delayUs(0, std::min<long>(2 * roundTime.count(), 20000));
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        },
        [&](int reports, int status, int round) {
            kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            Report r{};
            while (read(reports, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) take(r);
            midSave += writing[0] != done[0] || writing[1] != done[1];

            const auto [n, zeni] = LoadBoth();
            ASSERT_TRUE(n == done[0] || n == writing[0])
                << "save file holds " << n << "; last saved " << done[0] << ", being saved " << writing[0]
                << " (kill " << round << ")";
            ASSERT_TRUE(zeni == done[1] || zeni == writing[1])
                << "profile holds " << zeni << "; last saved " << done[1] << ", being saved " << writing[1]
                << " (kill " << round << ")";
            done[0] = writing[0] = n;  // the next child continues from what it loads
            done[1] = writing[1] = zeni;
        });
    EXPECT_GE(kills, 200);
    EXPECT_GE(midSave, kKills / 2) << "the kills should land while a save is being written";
    EXPECT_GT(completedSaves, 0);
}

// A child buys fighters and spins the wheel for Zeni in a loop and is killed at random moments.
// Whatever moment the kill lands on, the profile it leaves must add up: every spin started has
// its price taken, its prize paid or still waiting (and the same prize, not a new draw), every
// fighter bought its price taken, and nothing twice.
class KilledWhilePaying : public DataFixture {
protected:
    static constexpr int kStartZeni = 10'000'000;
    static constexpr int kStartDiamonds = 1000;
    static constexpr int kFighterPrice = 7;
    static constexpr int kMaxBought = 300;  // then only spins, so the profile stays small

    // Spin i draws from a generator seeded by its number, so the parent knows every prize.
    static casino::CasinoRewardConfig PrizeOf(int spin) {
        bx::Random random(uint64_t(spin) + 1);
        const casino::Wheel wheel = casino::BuildWheel(false);  // no jackpot fighter in this roster
        return wheel[size_t(casino::PickSlot(wheel, random.Range(0, casino::sTotalChance)))];
    }
    static int Bought(const GameSaveData& d) {
        return int(std::count_if(d.unlockCharacter.begin(), d.unlockCharacter.end(),
                                 [](const std::string& n) { return n.rfind("P", 0) == 0; }));
    }
    void Load() {
        preferences().Reload();
        profile().LoadSaveGameData();
    }
    [[noreturn]] void PayForever(int report) {
        Load();
        DataManager& data = profile();
        const char ready = 1;
        if (write(report, &ready, 1) != 1) _exit(3);
        for (;;) {
            casino::PayPending(data, 1);  // a prize left by the last kill first
            const int bought = Bought(data.saveData);
            if (bought < kMaxBought)
                collection::Buy(data, {"P" + std::to_string(bought), CurrencyType::ZENIE, kFighterPrice});
            bx::Random random(uint64_t(data.GetDailyMission(casino::kSpinDailyTask).number()) + 1);
            if (casino::StartSpin(data, random) != casino::StartResult::Paid) _exit(4);
            casino::PayPending(data, 1);
        }
    }
};

TEST_F(KilledWhilePaying, TheProfileAlwaysAddsUpAndAWaitingPrizeIsTheOneDrawn) {
    constexpr int kKills = 80;
    profile().Init({});
    profile().saveData.zeni = kStartZeni;
    profile().saveData.diamond = kStartDiamonds;
    profile().saveData.lastFreeCasino = DateTimeHelper::GetTimeNow();  // the clock stands still: all paid
    profile().SaveGameData();
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> delayUs(0, 60000);
    int waiting = 0, lastSpins = -1;
    KillRepeatedly(
        kKills, [this](int report) { PayForever(report); },
        [&](int reports, int) {
            char ready = 0;
            ASSERT_EQ(read(reports, &ready, 1), 1);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        },
        [&](int, int status, int round) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

            Load();
            const GameSaveData& d = profile().saveData;
            const int spins = d.dailyTask.count(casino::kSpinDailyTask)
                                  ? d.dailyTask.at(casino::kSpinDailyTask).number()
                                  : 0;
            ASSERT_GE(spins, lastSpins) << "a spin was lost (kill " << round << ")";
            lastSpins = spins;
            const bool pending = d.casinoPending.slot >= 0;
            waiting += pending;
            int zeni = kStartZeni - spins * casino::sZenniSpinPrice - Bought(d) * kFighterPrice;
            int diamonds = kStartDiamonds;
            for (int spin = 0; spin < spins - (pending ? 1 : 0); ++spin) {
                const casino::CasinoRewardConfig prize = PrizeOf(spin);
                (prize.Type == casino::CasinoRewardType::ZENIE ? zeni : diamonds) += prize.Amount;
            }
            if (pending) {
                const casino::CasinoRewardConfig drawn = PrizeOf(spins - 1);
                ASSERT_EQ(d.casinoPending.type, int(drawn.Type)) << "kill " << round;
                ASSERT_EQ(d.casinoPending.amount, drawn.Amount) << "kill " << round;
            }
            ASSERT_EQ(d.zeni, zeni) << "after " << spins << " spins (kill " << round << ")";
            ASSERT_EQ(d.diamond, diamonds) << "after " << spins << " spins (kill " << round << ")";
        });
    EXPECT_GE(lastSpins, kKills / 4) << "the kills should land after some spins";
    EXPECT_GT(waiting, 0) << "some kills should land while a prize waits";
}

// The same kills while the player claims: every login step pays its own amount (step k pays k + 1
// Diamonds) and every task claim pays 7 Zeni and counts one claim on task 5. Whatever moment a kill
// lands on, what is paid and what is recorded as claimed must agree: no payment without its
// record (a reward lost) and no record without its payment (a reward paid twice or never).
class KilledWhileClaiming : public DataFixture {
protected:
    static constexpr int kTaskZeni = 7;
    static constexpr int kSteps = 20'000;

    void LoadProfile() {
        preferences().Reload();
        profile().LoadSaveGameData();
        DailyRewardManager::ResetInstance();
        DailyRewardConfig track;
        for (int k = 0; k < kSteps; ++k) track.Record.push_back({k, "", DailyRewardType::Diamond, k + 1});
        DailyRewardManager::I().Init(std::move(track));
    }

    [[noreturn]] void ClaimForever(int ready) {
        LoadProfile();
        const char loaded = 1;
        if (write(ready, &loaded, 1) != 1) _exit(3);
        for (;;) {
            // The next universal day after the last claim, then its login step.
            const CivilDate last = profile().saveData.dailyReward.LastClaimDay;
            clock().SetUtc(TicksOfDate(last) + kTicksPerDay + 10 * 3600 * kTicksPerSecond);
            if (!DailyRewardManager::I().ClaimReward()) _exit(4);
            // A task completed again and claimed.
            profile().saveData.dailyTask[1] = DailyTaskData(1, false);
            if (!profile().PayDailyMission(1, CurrencyType::ZENIE, kTaskZeni, 5)) _exit(5);
            if (write(ready, &loaded, 1) != 1) _exit(3);
        }
    }
};

TEST_F(KilledWhileClaiming, APaidRewardAndItsClaimedRecordAreAlwaysFoundTogether) {
    constexpr int kKills = 150;
    std::mt19937 random(20261225);
    int claimsSeen = 0, kills = 0;
    KillRepeatedly(
        kKills, [this](int ready) { ClaimForever(ready); },
        [&](int reports, int round) {
            // Loaded, then a round of claims done now and then; the kill comes somewhere in the
            // next two saves (about 10 ms each when the disk syncs).
            char loaded = 0;
            ASSERT_EQ(read(reports, &loaded, 1), 1);
            if (round % 2) {
                ASSERT_EQ(read(reports, &loaded, 1), 1);
            }
            std::uniform_int_distribution<long> delayUs(0, 25000);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        },
        [&](int, int status, int round) {
            ASSERT_TRUE(WIFSIGNALED(status))
                << "the claiming child stopped by itself: " << WEXITSTATUS(status);
            ++kills;

            LoadProfile();
            const GameSaveData& d = profile().saveData;
            const long long steps = d.dailyReward.ClaimedDay;
            ASSERT_EQ(d.diamond, steps * (steps + 1) / 2)
                << "login steps recorded " << steps << " (kill " << round << ")";
            const auto claims = d.dailyTask.count(5) ? d.dailyTask.at(5).number() : 0;
            ASSERT_EQ(d.zeni, kTaskZeni * claims)
                << "task claims recorded " << claims << " (kill " << round << ")";
            claimsSeen = claims;
        });
    EXPECT_EQ(kills, kKills);
    EXPECT_GT(claimsSeen, kKills / 2) << "the claims should move on between the kills";
}

}  // namespace
}  // namespace data::test
