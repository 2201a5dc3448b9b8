// Save and load of a full profile and a full save file, as the game does them (disk included:
// every save is flushed to disk before it counts). Target: under 1 ms each.
#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/GameDataManager.h"
#include "data/SaveGameManager.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A record the size of the tournament's, standing in for the other saved components.
class Filler : public Orvelkit::ISaveData {
public:
    explicit Filler(std::string name) : name_(std::move(name)) {}
    // Builds the same record afresh on each call, with FIGHTER 0 to FIGHTER 15, so a timed save
    // that calls it pays for the building too.
    nlohmann::ordered_json GetData() override {
        nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
        for (int i = 0; i < 16; ++i) fighters.push_back("FIGHTER " + std::to_string(i));
        return {{"FighterListIndex", fighters},
                {"ResultList", {1, 0, 1, 1, 0, 0, 1}},
                {"Round", 3},
                {"IsFirstWinMode", {true, false, true, false}},
                {"CurrentDifficult", 2}};
    }
    // Adds up lengths and parses nothing, so what is loaded never changes what GetData returns.
    void SetData(std::string_view data) override { size_ += data.size(); }
    // Passes a plain pointer to this object, which therefore has to outlive the manager's use of
    // it.
    void RegisterSaveData() override { Orvelkit::SaveGameManager::I().RegisterMandatoryData(name_, this); }

private:
    std::string name_;
    size_t size_ = 0;
};

struct Setup {
    Setup() {
        char pattern[] = "/tmp/brawlix-bench-XXXXXX";
        dir = mkdtemp(pattern);
        // The override comes before the reload and the saves, so that they work in the scratch
        // directory and not on a real profile.
        bx::DataDirectory::Override(dir);
        bx::Preferences::Shared().Reload();
        std::vector<FighterUnlock> roster;
        // Fighters 0 to 2 cost 0, then the price follows the index: 300 for FIGHTER 3, up to 3900
        // for FIGHTER 39.
        for (int i = 0; i < 40; ++i)
            roster.push_back({"FIGHTER " + std::to_string(i), CurrencyType::ZENIE, i < 3 ? 0 : 100 * i});
        FighterCatalog::Set(roster);
        auto& profile = DataManager::I();
        profile.Init({});
        for (const auto& fighter : roster) profile.saveData.unlockCharacter.push_back(fighter.name);
        // Tasks 2 and 4 get true, tasks 1, 3 and 5 false.
        for (int id = 1; id <= 5; ++id) profile.saveData.dailyTask[id] = DailyTaskData(id, id % 2 == 0);
        profile.saveData.zeni = 123456;
        profile.saveData.lastLogin = DateTimeHelper::GetTimeNow();
        // Written here so that BM_ProfileLoad has a profile to read even when it is the only
        // benchmark run.
        profile.SaveGameData();
        GameDataManager::I().RegisterSaveData();
        noel.RegisterSaveData();
        daily.RegisterSaveData();
        tournament.RegisterSaveData();
        // Comes after the four registrations so that the first save file covers them;
        // BM_SaveFileLoad relies on this file.
        Orvelkit::SaveGameManager::I().Save(true, true);
    }
    // The error_code overload reports a failed delete through `ec` instead of throwing out of the
    // destructor.
    ~Setup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    bx::World world;
    fs::path dir;
    Filler noel{"noel_gift"}, daily{"dailyreward"}, tournament{"tournament"};
};

// Built on the first call and shared from then on, so the benchmarks can run alone or in any
// order. Each calls it before its loop, which keeps the set-up untimed.
Setup& State() {
    static Setup setup;
    return setup;
}

void BM_ProfileSave(benchmark::State& state) {
    (void)State();
    auto& profile = DataManager::I();
    for (auto _ : state) {
        // Changes the profile so that no two saves in a row hold the same amount. It is not put
        // back afterwards, so the total carries on into later runs.
        profile.saveData.zeni += 1;
        profile.SaveGameData();
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    (void)State();
    auto& profile = DataManager::I();
    for (auto _ : state) {
        bx::Preferences::Shared().Reload();  // from disk, as at boot
        profile.LoadSaveGameData();
        benchmark::DoNotOptimize(profile.saveData.zeni);
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

// Makes the JSON text without storing it; set against BM_ProfileSave, it shows how much of a save
// goes on the rest.
void BM_ProfileSerialiseOnly(benchmark::State& state) {
    (void)State();
    const auto& clock = DateTimeHelper::GetClock();
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::I().saveData.ToJsonText(clock));
}
BENCHMARK(BM_ProfileSerialiseOnly)->Unit(benchmark::kMicrosecond);

void BM_SaveFileSave(benchmark::State& state) {
    (void)State();
    for (auto _ : state) Orvelkit::SaveGameManager::I().Save(true, true);
}
BENCHMARK(BM_SaveFileSave)->Unit(benchmark::kMicrosecond);

void BM_SaveFileLoad(benchmark::State& state) {
    (void)State();
    for (auto _ : state) Orvelkit::SaveGameManager::I().Load(true, true);
}
BENCHMARK(BM_SaveFileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
