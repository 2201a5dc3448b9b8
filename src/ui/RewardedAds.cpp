#include "ui/RewardedAds.h"

#include "data/DataManager.h"
#include "data/GameDataManager.h"
#include "platform/log/Log.h"
#include "services/LanguageManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"

namespace {
// Not owned: whoever sets it must set null, or another service, before the object dies, or
// RewardedAds would return a dangling reference.
IRewardedAds* current = nullptr;
}  // namespace

void StandInRewardedAds::Show(std::function<void(bool)> done) {
    ++shown;
    bx::log::Get("ui").info("rewarded advertisement: none here (stand-in), reports {}", watched);
    if (deferred) {
        pending_ = std::move(done);
        return;
    }
    if (done) done(watched);
}

void StandInRewardedAds::Finish(bool result) {
    auto done = std::move(pending_);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly; a second
    // Finish then calls nothing. Doing it before the call also keeps a callback stored by a new
    // deferred Show.
    pending_ = nullptr;
    if (done) done(result);
}

StandInRewardedAds& StandInAds() {
    static StandInRewardedAds ads;
    return ads;
}

IRewardedAds& RewardedAds() {
    StandInRewardedAds& standIn = StandInAds();
    return current && !standIn.pinned ? *current : standIn;
}

void SetRewardedAds(IRewardedAds* ads) {
    current = ads;
}

namespace {
void ShowAdMessage(std::string_view key) {
    MessageDialogParams params;
    params.msg = AdMessage(key);
    DialogManager::Show(DialogIndex::MessageDialog, &params);
}
}  // namespace

std::string AdMessage(std::string_view key) {
    if (const std::string& text = Text(key); !text.empty()) return text;
    // The fixed English texts, should the language files lack the key.
    if (key == "NOTIFY_MAX_ADS") return "Max limited ads today! Please come back in tomorrow!";
    if (key == "NOTIFY_ADS_NOT_AVAILABLE")
        return "Ads not available! Please check your network and try again!";
    if (key == "NOTIFY_ADS_CANCELED") return "Ads has been canceled! Please try again!";
    return std::string(key);
}

bool CanOfferRewardedAd(bool showMessage, IRewardedAds& ads) {
    const int watched = DataManager::Exists() ? DataManager::I().saveData.rewardVideoView : 0;
    // With a limit of 20, a count of 19 still passes and 20 is refused. Without a DataManager the
    // count is taken as 0.
    if (watched >= ads.maxRewardPerDay()) {
        bx::log::Get("ads").info("rewarded ad: {} of {} watched today; none offered", watched,
                                 ads.maxRewardPerDay());
        if (showMessage) ShowAdMessage("NOTIFY_MAX_ADS");
        return false;
    }
    if (!ads.Ready()) {
        if (showMessage) ShowAdMessage("NOTIFY_ADS_NOT_AVAILABLE");
        ads.Reload();
        return false;
    }
    return true;
}

bool RequestRewardedAd(std::string_view adsType, std::function<void(bool)> done, IRewardedAds& ads) {
    if (!CanOfferRewardedAd(true, ads)) {
        if (done) done(false);
        return false;
    }
    // The type is copied into a string because the callback may run after the caller's view has
    // expired.
    ads.Show([type = std::string(adsType), done = std::move(done)](bool watched) {
        if (!watched) {
            bx::log::Get("ads").info("rewarded ad '{}' not watched to the end; nothing granted", type);
            ShowAdMessage("NOTIFY_ADS_CANCELED");
            if (done) done(false);
            return;
        }
        GameDataManager::I().WatchAds(type);
        if (!DataManager::Exists()) {
            if (done) done(true);
            return;
        }
        DataManager& profile = DataManager::I();
        profile.ViewRewaredAds();
        if (done) done(true);
        profile.SaveGameData();
    });
    return true;
}
