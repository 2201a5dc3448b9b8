#include "data/DailyRewardManager.h"

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace {
auto& dataLog = bx::log::Get("data");
}  // namespace

void DailyRewardManager::Init() {
    Init(DailyRewardConfig::Load());
}

DailyRewardSaveData& DailyRewardManager::Data() {
    return DataManager::I().saveData.dailyReward;
}

const DailyRewardSaveData& DailyRewardManager::mData() const {
    return DataManager::I().saveData.dailyReward;
}

int DailyRewardManager::NextStep() const {
    return mData().ClaimedDay;
}

bool DailyRewardManager::IsFirstTime() const {
    return mData().ClaimedDay == 0;
}

void DailyRewardManager::CheckReward() {
    if (mData().ClaimedDay >= static_cast<int>(Config.Record.size())) return;  // the track is finished
    // The whole date, not only the day of the year: a claim a year ago is not a claim today.
    if (mData().LastClaimDay == DateTimeHelper::UtcToday() || mIsClaiming) return;
    Open();
}

void DailyRewardManager::OpenDailyRewardPopup() {
    if (mIsClaiming) return;
    if (mData().ClaimedDay >= static_cast<int>(Config.Record.size())) return;
    Open();
}

void DailyRewardManager::Open() {
    mIsClaiming = true;
    if (openDialog) {
        openDialog();
    } else {
        dataLog.info("login track: step {} is offered (no dialog connected)", mData().ClaimedDay);
    }
}

std::optional<DailyRewardConfigData> DailyRewardManager::ClaimReward() {
    DailyRewardSaveData& data = Data();
    const data::CivilDate today = DateTimeHelper::UtcToday();
    mIsClaiming = false;
    if (data.ClaimedDay >= static_cast<int>(Config.Record.size())) {
        dataLog.warn("login track: claim with every step already claimed; nothing paid");
        return std::nullopt;
    }
    // The first step may be claimed on the day of the first start (offered after the first
    // fight); any other only on a day after the last claim.
    if (data.ClaimedDay > 0 && data.LastClaimDay == today) {
        dataLog.warn("login track: today's step was already claimed; nothing paid");
        return std::nullopt;
    }
    const DailyRewardConfigData step = Config.Record[static_cast<size_t>(data.ClaimedDay)];
    DataManager& profile = DataManager::I();
    GameSaveData& save = profile.saveData;
    switch (step.Reward) {
        case DailyRewardType::Diamond:
            save.diamond += step.Amount;
            break;
        case DailyRewardType::Zeni:
            save.zeni += step.Amount;
            break;
        case DailyRewardType::Skin:
            // Unlocked once: a second copy of the name would count the fighter twice.
            if (!profile.IsUnlockCharacter(kSkinFighter)) save.unlockCharacter.emplace_back(kSkinFighter);
            break;
    }
    data.LastClaimDay = today;
    data.ClaimedDay += 1;
    profile.SaveGameData();  // the payment and its record together
    dataLog.info("login track: step {} claimed", step.DayIndex);
    return step;
}
