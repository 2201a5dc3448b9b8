#pragma once
// The ad network wrapper: loads and shows the interstitial and rewarded ads of a provider (the
// stand-in card unless one is set, e.g. a test's headless provider) and turns its events into the
// game's answers. Every result and availability change reaches the game one frame after the event,
// on the main loop, whatever thread the provider reported from.
//
// Rewarded ads: one shows at a time. A request while one shows is refused with false (its receiver
// is kept); one that fails to show, never opens or never closes answers false; only one watched to
// its reward answers true. Each receiver is called exactly once.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/SingletonMono.h"
#include "platform/ads/AdProvider.h"

namespace bx::ads {
class StandInAdProvider;
}

class Kv_ADS : public Orvelkit::SingletonMono<Kv_ADS> {
public:
    using ResultCallback = std::function<void(bool watched)>;
    using AvailableCallback = std::function<void(bool available)>;

    static Kv_ADS* Current() { return current_; }

    // ---- Settings (template fields) -----------------------------------------------------------
    bool BannerEnable = false;  // request a (hidden) banner at start
    std::string InterstitialId = "brawlix-interstitial";
    std::string RewardedId = "brawlix-rewarded";
    std::string BanerId = "brawlix-banner";
    float openTimeoutSeconds = 10;   // a shown rewarded ad that has not opened by then is given up
    float showTimeoutSeconds = 180;  // one that has not closed by then is given up

    // ---- State --------------------------------------------------------------------------------
    bool RewardSuccess = false;     // the player earned the reward during the current rewarded ad
    ResultCallback OnRewardResult;  // receiver of the current rewarded ad's result

    // The provider to use; set before Start (not owned, must outlive this). Unset at Start, the
    // stand-in card is made on this object.
    void SetProvider(bx::ads::AdProvider* provider);
    bx::ads::AdProvider* provider() const { return provider_; }

    // Listeners told whether a rewarded ad is ready.
    int SubscribeRewardAvaiable(AvailableCallback callback);
    void UnsubscribeRewardAvaiable(int id);

    void Banner_Request();
    void Interstitial_Request();
    void Interstitial_Show();
    void Reward_Request();
    void Reward_Show(ResultCallback callback);
    // A rewarded ad is on screen (or was asked for and has not answered yet).
    bool RewardShowing() const { return rewardShowing_; }
    // A rewarded ad is loaded and nothing is on screen (what the listeners were last told, or are about to
    // be).
    bool RewardReady() const {
        return provider_ && provider_->IsLoaded(bx::ads::AdFormat::Rewarded) && !AnyAdShowing();
    }
    // Any ad covers the screen now (a rewarded one cannot start meanwhile).
    bool AnyAdShowing() const { return rewardShowing_ || (provider_ && provider_->Showing()); }

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Kv_ADS* current_ = nullptr;

    // From the provider, on any thread: queued for the main loop.
    void OnProviderEvent(bx::ads::AdFormat format, bx::ads::AdEvent event);
    void Handle(bx::ads::AdFormat format, bx::ads::AdEvent event);
    void HandleRewarded(bx::ads::AdEvent event);
    void HandleInterstitial(bx::ads::AdEvent event);
    // Availability to the listeners, a frame later.
    void Avaiable_Result(bool available);
    // The current receiver's answer (RewardSuccess), a frame later; the receiver is then dropped.
    void Reward_Result();
    // Ends the current rewarded ad without a reward (failed to show, timed out).
    void GiveUpReward(const char* why);
    // Runs fn on the first frame after this one.
    void NextFrame(std::function<void()> fn);

    // Shows the format, the card (when it is ours) first given its texts in the current language.
    void ShowAd(bx::ads::AdFormat format);

    bx::ads::AdProvider* provider_ = nullptr;
    bx::ads::StandInAdProvider* card_ = nullptr;  // the provider when it is the card made here
    bool started_ = false;
    bool rewardShowing_ = false;
    bool rewardOpened_ = false;
    float rewardElapsed_ = 0;  // real seconds since the current rewarded ad was asked to show

    std::mutex incomingMutex_;
    std::vector<std::pair<bx::ads::AdFormat, bx::ads::AdEvent>> incoming_;  // guarded by incomingMutex_
    std::vector<std::pair<bx::ads::AdFormat, bx::ads::AdEvent>> handling_;

    struct Deferred {
        double after;  // the unscaled time of the frame it was deferred in
        std::function<void()> fn;
    };
    std::vector<Deferred> deferred_;
    std::vector<Deferred> running_;

    int nextListenerId_ = 1;
    std::vector<std::pair<int, AvailableCallback>> listeners_;
};
