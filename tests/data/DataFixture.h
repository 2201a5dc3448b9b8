#pragma once
// A world with a fresh data directory, a clock that stands still until moved, a fixed device
// key for the save file and a small roster in place of the fighter table.
#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/GameDataManager.h"
#include "data/SaveGameManager.h"
#include "platform/storage/Preferences.h"
#include "support/WorldFixture.h"

#include <memory>
#include <string>

namespace data::test {

inline Ticks UtcTicks(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return TicksOfDate({y, mo, d}) + (static_cast<Ticks>(h) * 3600 + mi * 60 + s) * kTicksPerSecond;
}

// Index: 0 A free, 1 B free, 2 C 500 Zeni, 3 D 30 Diamonds, 4 E and 5 F at 2 ads, 6 G at 5 ads,
// 7 H direct ads, 8 I casino.
inline std::vector<FighterUnlock> TestRoster() {
    return {
        {"A", CurrencyType::ZENIE, 0},    {"B", CurrencyType::ZENIE, 0},      {"C", CurrencyType::ZENIE, 500},
        {"D", CurrencyType::DIAMOND, 30}, {"E", CurrencyType::ADS, 2},        {"F", CurrencyType::ADS, 2},
        {"G", CurrencyType::ADS, 5},      {"H", CurrencyType::DIRECT_ADS, 4}, {"I", CurrencyType::CASINO, 0}};
}

inline constexpr const char* kTestDeviceKey = "3f9c2a7e-device-key-for-tests";

class DataFixture : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        clock_ = std::make_shared<ManualClock>(UtcTicks(2026, 12, 23, 10, 0, 0), 60);
        DateTimeHelper::SetClock(clock_);
        Orvelkit::SaveGameManager::I().SetDeviceKey(kTestDeviceKey);
        FighterCatalog::Set(TestRoster());
    }

    ManualClock& clock() { return *clock_; }
    // The game reads the clock as monotonic; a test that starts over at an earlier time (a new
    // player, no profile) forgets the latest time seen with this.
    void ForgetTimeSeen() { DateTimeHelper::SetClock(clock_); }
    DataManager& profile() { return DataManager::I(); }
    Orvelkit::SaveGameManager& saves() { return Orvelkit::SaveGameManager::I(); }
    bx::Preferences& preferences() { return bx::Preferences::Shared(); }
    std::string StoredProfile() { return preferences().GetString(DataManager::kProfileKey); }
    void StoreProfile(const std::string& text) {
        preferences().SetString(DataManager::kProfileKey, text);
        preferences().Save();
    }

private:
    std::shared_ptr<ManualClock> clock_;
};

}  // namespace data::test
