/*
 * Carries rewarded-ad requests from the game to Kv_ADS and spreads ad availability back. A request
 * goes from RewardedAds() through the adapter below to the live service object and on to the ad
 * component that ads() finds. Availability returns through RewardAds_Enable, which stores it and
 * calls the listeners. Awake claims the single instance and installs the adapter, Start attaches
 * the ad component, and OnDestroy undoes both.
 */
#include "services/Q_Interface.h"

#include <algorithm>

#include "data/DataManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/templates/FieldReader.h"
#include "services/Kv_ADS.h"
#include "ui/RewardedAds.h"

namespace {
auto& Log() {
    static auto& log = bx::log::Get("ads");
    return log;
}

// The game-facing rewarded ads (RewardedAds()) answered by the live service object.
class ServiceRewardedAds final : public IRewardedAds {
public:
    bool Ready() const override {
        const Q_Interface* q = Q_Interface::Current();
        // Not while another ad (an interstitial) is on screen: it would be refused.
        return q && q->Reward_Available && !(Kv_ADS::Current() && Kv_ADS::Current()->AnyAdShowing());
    }
    void Show(std::function<void(bool)> done) override {
        if (Q_Interface* q = Q_Interface::Current()) {
            q->Show_Reward_Ads(std::move(done));
        } else if (done) {
            // Without a service object the answer comes at once, inside this call, so a caller
            // must be ready for that.
            done(false);
        }
    }
    void Reload() override {
        if (Q_Interface* q = Q_Interface::Current()) q->Reload_Reward_Ads();
    }
    int maxRewardPerDay() const override {
        const Q_Interface* q = Q_Interface::Current();
        return q ? q->maxRewardPerDay : GameConfig::MAX_VIEW_ADS_REWARD;
    }
};

ServiceRewardedAds& ServiceAds() {
    // Static, so the pointer given to SetRewardedAds outlives the service object, and its address
    // tells OnDestroy whether this adapter is still installed.
    static ServiceRewardedAds ads;
    return ads;
}
}  // namespace

void Q_Interface::ReadFields(bx::FieldReader& fields) {
    fields.Read("maxRewardPerDay", maxRewardPerDay);
    fields.Read("Version", Version);
    fields.Read("UpdateNote", UpdateNote);
    fields.Read("linkPage", linkPage);
    fields.Read("linkMoreAndroid", linkMoreAndroid);
}

void Q_Interface::Awake() {
    // An instance already marked destroyed does not block its successor, even if it is still
    // recorded here.
    if (current_ && current_ != this && !current_->destroyed()) {
        Log().warn("services: a second Q_Interface on '{}' removes itself; the first one stays",
                   gameObject().name());
        world().Destroy(this);
        // Leaving before current_ is set is what makes Start and OnDestroy do nothing for the
        // duplicate.
        return;
    }
    current_ = this;
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
    SetRewardedAds(&ServiceAds());
}

void Q_Interface::Start() {
    if (current_ != this) return;
    ads();
}

Kv_ADS& Q_Interface::ads() {
    // Checked on each use, so a destroyed ad component is replaced and subscribed to again.
    if (!ads_ || ads_->destroyed()) {
        ads_ = &Kv_ADS::I();
        adsListener_ = ads_->SubscribeRewardAvaiable([this](bool available) { RewardAds_Enable(available); });
        // An ad component that was there first may have loaded one already.
        if (ads_->RewardReady() != Reward_Available) RewardAds_Enable(ads_->RewardReady());
    }
    return *ads_;
}

void Q_Interface::OnDestroy() {
    if (current_ != this) return;
    current_ = nullptr;
    // The subscribed callback captures this object, so it must not stay behind on a living ad
    // component.
    if (ads_ && !ads_->destroyed()) ads_->UnsubscribeRewardAvaiable(adsListener_);
    ads_ = nullptr;
    // Another implementation installed meanwhile is left in place.
    if (&RewardedAds() == &ServiceAds()) SetRewardedAds(nullptr);
}

void Q_Interface::Show_Reward_Ads(std::function<void(bool)> callback) {
    ads().Reward_Show(std::move(callback));
}

void Q_Interface::Reload_Reward_Ads() {
    ads().Reward_Request();
}

void Q_Interface::Show_Intes_Ads() {
    ads().Interstitial_Show();
}

Q_Interface::CallbackId Q_Interface::RegisterAdsAvailableCallback(AvailableCallback callback) {
    // Ids count up from 1 and are not handed out again, so an old id cannot remove a newer
    // listener.
    const CallbackId id = nextId_++;
    listeners_.emplace_back(id, std::move(callback));
    return id;
}

void Q_Interface::UnRegisterAdsAvailableCallback(CallbackId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Q_Interface::RewardAds_Enable(bool stt) {
    // Stored before the calls, so a listener that reads Reward_Available sees the new value.
    Reward_Available = stt;
    // With the copy, a listener removed during the round is still called in it, and one added
    // waits for the next.
    const auto listeners = listeners_;  // a listener may unregister itself
    for (const auto& [id, callback] : listeners) {
        if (callback) callback(stt);
    }
}

bool Q_Interface::RewardLimitReached() const {
    // The limit itself counts as reached: with a limit of 5, a count of 4 gives false and 5 gives
    // true. Without a DataManager there is no count, hence no limit.
    return DataManager::Exists() && DataManager::I().saveData.rewardVideoView >= maxRewardPerDay;
}
