/*
 * Keeps the player's profile in memory and writes it as one JSON text under a single preference
 * key. Loading parses that text or builds a new profile, raises the clock's floor to the times
 * stored in it, then adds fighters that have since become free. The economy and task operations
 * change saveData first and then call SaveGameData, so related changes reach storage together.
 * ResetDailyTask, GetDailyMission and ViewRewaredAds leave the saving to their caller. The
 * vibrate, sound and music settings bypass the profile and have keys of their own.
 */
#include "data/DataManager.h"

#include "data/AsideFile.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/TrackingManager.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"

#include <algorithm>

namespace {

auto& dataLog = bx::log::Get("data");

constexpr std::string_view kVibrateKey = "VibrateOn";
constexpr std::string_view kSoundKey = "SoundOn";
constexpr std::string_view kMusicKey = "MusicOn";

// A key that was never stored reads as 1, which makes on the default.
bool ReadSetting(std::string_view key) {
    return bx::Preferences::Shared().GetInt(key, 1) == 1;
}

void WriteSetting(std::string_view key, bool on) {
    auto& preferences = bx::Preferences::Shared();
    preferences.SetInt(key, on ? 1 : 0);
    preferences.Save();
}

// A profile written before unlocks were checked may name a fighter twice; the first stays.
void DropRepeatedNames(std::vector<std::string>& names) {
    // The search looks only in kept, so the names already moved out of the old list are never
    // compared. Order is preserved: A, B, A becomes A, B.
    std::vector<std::string> kept;
    for (std::string& name : names)
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) kept.push_back(std::move(name));
    if (kept.size() != names.size())
        dataLog.warn(
            "stored preference 'SAVE_GAME_DATA': field 'unlockCharacter' named {} fighters twice; "
            "each is kept once",
            names.size() - kept.size());
    names = std::move(kept);
}

}  // namespace

void DataManager::Awake() {
    // The profile is needed in every scene.
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
}

// Loading is finished when callback runs, so it can read saveData and firstLaunch.
void DataManager::Init(const std::function<void()>& callback) {
    LoadSaveGameData();
    if (callback) callback();
}

void DataManager::LoadSaveGameData() {
    const data::Clock& clock = DateTimeHelper::GetClock();
    const std::string text = bx::Preferences::Shared().GetString(kProfileKey);
    std::optional<GameSaveData> stored;
    if (text.size() >= kMinProfileLength) {
        stored = GameSaveData::Parse(text, "stored preference 'SAVE_GAME_DATA'", clock);
        // Set the text aside now, because the next SaveGameData writes over the same key. Text
        // below the minimum length counts as absent and is not kept.
        if (!stored) KeepUnreadableProfile(text);
    }
    if (stored) {
        saveData = std::move(*stored);
        firstLaunch = false;
        DropRepeatedNames(saveData.unlockCharacter);
        // Profiles from before the lifetime counter existed.
        if (saveData.totalAdsWatched == 0) {
            // Rebuilds the total from the four separate counters: 2, 1, 0 and 3 give 6. A total
            // above zero is left alone, so these views are not added again on later loads.
            saveData.totalAdsWatched = saveData.froxaAdsWatched + saveData.Velko_AdsWatched +
                                       saveData.Cybrid17_AdsWatched + saveData.Dipra_AdsWatched;
        }
    } else {
        // Back to the defaults first, as InitData sets only some of the fields.
        saveData = GameSaveData{};
        InitData();
        firstLaunch = true;
    }
    // Must come before the unlocks below: each of them saves, and a save replaces latestTimeSeen
    // with the clock's present reading. With the floor not yet raised, a clock set backwards would
    // overwrite the later moment.
    RememberStoredTimes();
    // Fighters made free in a later table reach old profiles here.
    for (const FighterUnlock& fighter : FighterCatalog::Get()) {
        // The ownership check keeps fighters the player has from logging a refusal at every load.
        if (fighter.priceType == CurrencyType::ZENIE && fighter.unlockPrice == 0 &&
            !IsUnlockCharacter(fighter.name)) {
            UnlockNewCharacter(CurrencyType::ZENIE, 0, fighter.name);
        }
    }
}

void DataManager::RememberStoredTimes() {
    // Every stored moment was once now: the clock never reads earlier than the latest of them.
    for (const data::DateTime* seen :
         {&saveData.latestTimeSeen, &saveData.lastLogin, &saveData.lastFreeCasino}) {
        // A Local value holds universal ticks. One without an offset holds wall time, which could
        // put the floor hours off.
        if (seen->kind() == data::DateTime::Kind::Local) DateTimeHelper::RememberTime(seen->ticks());
    }
}

void DataManager::KeepUnreadableProfile(const std::string& text) {
    const std::string name = AsideFileName("SAVE_GAME_DATA", ".json");
    if (bx::DataDirectory::WriteFile(name, text)) {
        dataLog.error(
            "stored preference 'SAVE_GAME_DATA' is not valid JSON; a new profile starts and the "
            "unreadable text is kept in {}",
            (bx::DataDirectory::Path() / name).string());
    } else {
        dataLog.error(
            "stored preference 'SAVE_GAME_DATA' is not valid JSON and could not be kept aside; a new "
            "profile starts");
    }
}

// Fills the profile in memory only; it is stored with the next SaveGameData.
void DataManager::InitData() {
    const data::Clock& clock = DateTimeHelper::GetClock();
    saveData.dayLogin = 0;
    saveData.zeni = 0;
    saveData.diamond = 0;
    saveData.rewardVideoView = 0;
    saveData.playedDay = 0;
    saveData.lastHeroChoose = 20;
    // A year ago, so that the first free spin is there at once.
    saveData.lastFreeCasino = DateTimeHelper::GetTimeNow().AddYears(-1, clock);
    saveData.dailyReward = DailyRewardSaveData{};
    saveData.dailyReward.LastClaimDay = DateTimeHelper::UtcToday();  // nothing is offered on the first day
    saveData.unlockCharacter.clear();
    for (const FighterUnlock& fighter : FighterCatalog::Get()) {
        // A Zeni price of 0 marks a free fighter. The names are added directly, so a new profile
        // sends no unlock event and makes no save for them.
        if (fighter.priceType == CurrencyType::ZENIE && fighter.unlockPrice == 0) {
            saveData.unlockCharacter.push_back(fighter.name);
        }
    }
}

// Any difference between the two local dates counts as a new day, including an earlier date after
// a change of zone. ResetDailyTask sets lastLogin to now, so a second call on the same date
// returns at once.
void DataManager::CheckResetNewDay() {
    const data::Clock& clock = DateTimeHelper::GetClock();
    if (saveData.lastLogin.LocalDate(clock) == DateTimeHelper::GetTimeNow().LocalDate(clock)) return;
    ResetDailyTask(true);
    // Paid once per reset, however many days were missed: with 3 days remaining, a return after
    // five days adds 25 Diamonds and leaves 2. The save below stores the bonus together with the
    // new lastLogin, so a restart cannot pay it again.
    if (saveData.dailyDiamondRemain > 0) {
        saveData.dailyDiamondRemain -= 1;
        saveData.diamond += kDailyDiamondBonus;
        ShowMessage("You earned 25 diamond! Bonus remmains " + std::to_string(saveData.dailyDiamondRemain) +
                    " days!");
    }
    saveData.playedDay += 1;
    SaveGameData();
}

void DataManager::ResetDailyTask(bool newday) {
    // A reset within the same day leaves this flag as it is, while the rest of the daily state is
    // cleared either way.
    if (newday) saveData.refreshDailyTaskReward = false;
    saveData.doubleDailyTaskReward = false;
    saveData.rewardVideoView = 0;
    saveData.dailyTask.clear();
    saveData.lastLogin = DateTimeHelper::GetTimeNow();
}

void DataManager::SaveGameData() {
    // Stamped before the text is built, so the next load can hold the clock to this moment.
    saveData.latestTimeSeen = DateTimeHelper::GetTimeNow();
    const std::string text = saveData.ToJsonText(DateTimeHelper::GetClock());
    // The same limit as in loading, so nothing is stored that the next load would take for no
    // profile.
    if (text.size() < kMinProfileLength) return;  // never replace a profile with a broken one
    auto& preferences = bx::Preferences::Shared();
    preferences.SetString(kProfileKey, text);
    preferences.Save();
}

void DataManager::AddZeni(int n) {
    saveData.zeni += n;
    SaveGameData();
}

void DataManager::SpendZeni(int n) {
    saveData.zeni -= n;
    SaveGameData();
}

void DataManager::AddDiamond(int n) {
    saveData.diamond += n;
    SaveGameData();
}

void DataManager::SpendDiamond(int n) {
    saveData.diamond -= n;
    SaveGameData();
}

// Both refusals come before the event and the charge, so a refused call leaves no trace but its
// log line. The balance is not checked here and can go below zero.
void DataManager::UnlockNewCharacter(CurrencyType type, int price, std::string_view name) {
    if (price < 0) {
        // A negative price would pay the player for the fighter.
        dataLog.error("unlock of fighter '{}' refused: negative price {}", name, price);
        return;
    }
    if (IsUnlockCharacter(name)) {
        // Owned already: charging again or listing it twice would both be wrong.
        dataLog.warn("unlock of fighter '{}' ignored: it is unlocked already", name);
        return;
    }
    TrackingManager::I().TrackEvent("UNLOCK_FIGHTER", "Name", name);
    if (type == CurrencyType::ZENIE) {
        saveData.zeni -= price;
    } else if (type == CurrencyType::DIAMOND) {
        saveData.diamond -= price;
    }
    saveData.unlockCharacter.emplace_back(name);
    SaveGameData();
}

bool DataManager::IsUnlockCharacter(std::string_view name) const {
    const auto& list = saveData.unlockCharacter;
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Counts list entries, which is why a name must not be listed twice.
int DataManager::GetNumUnlockedCharacter() const {
    return static_cast<int>(saveData.unlockCharacter.size());
}

// Do not hold the reference across ResetDailyTask, which clears the container. Changes made
// through it need a SaveGameData.
DailyTaskData& DataManager::GetDailyMission(int taskID) {
    return saveData.dailyTask[taskID];
}

// Adds num to the progress already made; it does not replace it.
void DataManager::UpdateDailyMission(int taskID, int num) {
    DailyTaskData& task = saveData.dailyTask[taskID];
    task.set_number(task.number() + num);
    SaveGameData();
}

// Sets the mark without paying anything; PayDailyMission does both.
void DataManager::ClaimedDailyMission(int taskID) {
    saveData.dailyTask[taskID].set_isClaimed(true);
    SaveGameData();
}

bool DataManager::PayDailyMission(int taskID, CurrencyType type, int amount, int claimsTaskID) {
    DailyTaskData& task = saveData.dailyTask[taskID];
    if (task.isClaimed()) return false;
    if (type == CurrencyType::ZENIE) {
        saveData.zeni += amount;
    } else if (type == CurrencyType::DIAMOND) {
        saveData.diamond += amount;
    }
    task.set_isClaimed(true);
    // Looked up after the last use of task, since this may insert an entry. A first claim takes
    // the counting task from 0 to 1.
    DailyTaskData& claims = saveData.dailyTask[claimsTaskID];
    claims.set_number(claims.number() + 1);
    SaveGameData();
    return true;
}

void DataManager::ViewRewaredAds() {
    // This count starts again with each daily reset; the lifetime total below decides the unlocks.
    saveData.rewardVideoView += 1;
    saveData.totalAdsWatched += 1;
    bool unlocked = false;
    for (const FighterUnlock& fighter : FighterCatalog::Get()) {
        if (fighter.priceType != CurrencyType::ADS || IsUnlockCharacter(fighter.name)) continue;
        // For ADS fighters the price is a number of views: one priced 10 unlocks at the tenth.
        // Comparing with "at most" also catches a fighter whose price was passed earlier.
        if (fighter.unlockPrice <= saveData.totalAdsWatched) {
            saveData.unlockCharacter.push_back(fighter.name);
            unlocked = true;
        }
    }
    if (unlocked) ShowMessage("You have unlocked a new warrior through view Ads!!");  // once per call
}

void DataManager::ShowMessage(const std::string& text) {
    dataLog.info("message: {}", text);
    if (showMessage) showMessage(text);
}

// The settings are read from the preferences at each call, with no copy held here.
bool DataManager::isVibrateOn() const {
    return ReadSetting(kVibrateKey);
}
void DataManager::setVibrateOn(bool on) {
    WriteSetting(kVibrateKey, on);
}
bool DataManager::isSoundOn() const {
    return ReadSetting(kSoundKey);
}
void DataManager::setSoundOn(bool on) {
    WriteSetting(kSoundKey, on);
}
bool DataManager::isMusicOn() const {
    return ReadSetting(kMusicKey);
}
void DataManager::setMusicOn(bool on) {
    WriteSetting(kMusicKey, on);
}
