#pragma once
// The daily login track: decides when the reward dialog opens and pays the claim. The player's
// place on the track lives in the profile (GameSaveData::dailyReward), so a claim and its payment
// are one save of the profile. Days are universal dates read from the game's one clock.
#include "data/DailyRewardConfig.h"
#include "data/DailyRewardSaveData.h"
#include "framework/Singleton.h"

#include <functional>
#include <optional>
#include <string_view>

class DailyRewardManager : public Orvelkit::Singleton<DailyRewardManager> {
public:
    static constexpr std::string_view kSkinFighter = "SARN";  // the fighter a Skin step unlocks

    DailyRewardConfig Config;  // the track
    bool mIsClaiming = false;  // the dialog is open or queued and not yet claimed; not stored

    // Opens the reward dialog; the menus connect it. Unset, an offer is only logged.
    std::function<void()> openDialog;

    // Loads the authored track (DailyRewardConfig::kPath) and numbers its steps.
    void Init();
    void Init(DailyRewardConfig config) { Config = std::move(config); }

    // Opens the dialog when a step is due today and none is pending.
    void CheckReward();
    // Opens the dialog unless one is pending (the first step, offered after the first fight).
    void OpenDailyRewardPopup();
    bool IsFirstTime() const;
    // Pays the current step and records today's claim in one save of the profile; the claimed
    // step, or empty (logged) when none is due: the track is finished, or today's step was paid.
    std::optional<DailyRewardConfigData> ClaimReward();

    // The stored record (in the profile).
    const DailyRewardSaveData& mData() const;
    // The step to claim next (= steps claimed so far).
    int NextStep() const;

private:
    DailyRewardSaveData& Data();
    void Open();
};
