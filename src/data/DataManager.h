#pragma once
// Owns the player profile: loads it at boot, applies the daily reset and offers the operations
// of the economy. Every change is written back to the stored preferences at once.
#include "data/DailyTaskData.h"
#include "data/GameSaveData.h"
#include "framework/GameTypes.h"
#include "framework/SingletonMono.h"

#include <functional>
#include <string>
#include <string_view>

class DataManager : public Orvelkit::SingletonMono<DataManager> {
public:
    static constexpr std::string_view kProfileKey = "SAVE_GAME_DATA";
    // A stored text shorter than this is no profile (absent, empty or cut off).
    static constexpr size_t kMinProfileLength = 11;
    static constexpr int kDailyDiamondBonus = 25;

    GameSaveData saveData;     // the profile in memory; the only copy
    bool firstLaunch = false;  // no stored profile was found at load

    // Shows a message dialog; the dialog manager connects it. Unset, messages are only logged.
    std::function<void(const std::string&)> showMessage;

    // Loads the profile, then calls callback.
    void Init(const std::function<void()>& callback);
    void LoadSaveGameData();
    // A new profile: no currency, the free fighters unlocked, fighter 20 chosen.
    void InitData();
    // The daily reset, once per local calendar day.
    void CheckResetNewDay();
    // Clears the daily state; not saved by itself.
    void ResetDailyTask(bool newday);
    void SaveGameData();

    int zeni() const { return saveData.zeni; }
    int diamond() const { return saveData.diamond; }
    // No bounds are checked: callers check the balance before spending.
    void AddZeni(int n);
    void SpendZeni(int n);
    void AddDiamond(int n);
    void SpendDiamond(int n);

    // Charges price in Zeni or Diamonds (other types charge nothing), adds name, saves. A fighter
    // owned already or a negative price is refused (logged) and nothing changes.
    void UnlockNewCharacter(CurrencyType type, int price, std::string_view name);
    bool IsUnlockCharacter(std::string_view name) const;
    int GetNumUnlockedCharacter() const;

    // The entry of a task, created as {0, false} in memory when missing.
    DailyTaskData& GetDailyMission(int taskID);
    void UpdateDailyMission(int taskID, int num);
    void ClaimedDailyMission(int taskID);
    // Pays a task's reward in Zeni or Diamonds (other types pay nothing), marks it claimed and
    // counts one claim on claimsTaskID, all in one save, so that no crash can keep the payment
    // without the mark or the mark without the payment. False, and nothing done, when the task
    // was already claimed.
    bool PayDailyMission(int taskID, CurrencyType type, int amount, int claimsTaskID);

    // Bookkeeping after a rewarded ad was watched to the end; saved with the caller's next save.
    void ViewRewaredAds();

    // Settings in the stored preferences; on unless stored as something other than 1.
    bool isVibrateOn() const;
    void setVibrateOn(bool on);
    bool isSoundOn() const;
    void setSoundOn(bool on);
    bool isMusicOn() const;
    void setMusicOn(bool on);

protected:
    void Awake() override;

private:
    void ShowMessage(const std::string& text);
    void KeepUnreadableProfile(const std::string& text);
    void RememberStoredTimes();
};
