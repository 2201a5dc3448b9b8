#pragma once
// Rewarded advertisements as the menus ask for them (the results, trying a locked fighter): whether one is
// ready, and showing one that reports back whether it was watched to the end. The game's service object
// (Q_Interface) answers once it is running; without it (tests of one menu) the stand-in answers, never ready
// unless a test makes it so, and then reporting the result it was given.
//
// Every offer goes through RequestRewardedAd, which keeps the daily limit and counts the ad:
//   RequestRewardedAd("DOUBLE_REWARD_GAME", [this](bool watched) { Pay(watched ? 2 : 1); });
#include <functional>
#include <string>
#include <string_view>

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual bool Ready() const = 0;
    // Shows one; done(true) once it was watched to the end, done(false) otherwise.
    virtual void Show(std::function<void(bool watched)> done) = 0;
    // Asks for a new one after none was ready.
    virtual void Reload() = 0;
    // The daily limit of rewarded advertisements.
    virtual int maxRewardPerDay() const = 0;
};

class StandInRewardedAds : public IRewardedAds {
public:
    static constexpr int kMaxViewAdsReward = 20;

    bool ready = false;     // "not ready" unless a test says otherwise
    bool watched = true;    // what a shown one reports
    bool deferred = false;  // true: keeps the callback until Finish (a test's advertisement still playing)
    int shown = 0;
    int reloads = 0;
    // Tests of a whole menu flow: the stand-in keeps answering even once the game's service
    // object runs (the service's own tests use its headless provider instead).
    bool pinned = false;

    bool Ready() const override { return ready; }
    void Show(std::function<void(bool)> done) override;
    void Reload() override { ++reloads; }
    int maxRewardPerDay() const override { return kMaxViewAdsReward; }
    // Reports a deferred advertisement's end.
    void Finish(bool result);

private:
    std::function<void(bool)> pending_;
};

// The advertisements the game uses; the stand-in until the real ones are set.
IRewardedAds& RewardedAds();
// Sets the advertisements (null: back to the shared stand-in).
void SetRewardedAds(IRewardedAds* ads);
// The shared stand-in (tests set its answers).
StandInRewardedAds& StandInAds();

// Whether an ad may be offered now: false, with the limit message, once today's rewarded ads reached the
// limit; false, with the unavailable message and a request for a new ad, when none is ready. With
// showMessage false nothing is shown (an offer that is simply left out), but a new ad is still asked for.
bool CanOfferRewardedAd(bool showMessage = true, IRewardedAds& ads = RewardedAds());

// The rewarded-ad request of every offer. done is called exactly once:
//   refused (limit, none ready: see CanOfferRewardedAd): done(false) at once, after the message;
//   watched to the end: the ad is counted (today's and the total count, ad-unlocked fighters, analytics
//     under adsType), done(true) grants the benefit, then the profile is saved: count and benefit in one
//     save;
//   closed early, failed or timed out: the cancel message, then done(false); nothing is counted.
// Returns whether an ad was shown.
bool RequestRewardedAd(std::string_view adsType, std::function<void(bool watched)> done,
                       IRewardedAds& ads = RewardedAds());

// The ad messages' texts by key ("NOTIFY_MAX_ADS", "NOTIFY_ADS_NOT_AVAILABLE", "NOTIFY_ADS_CANCELED").
std::string AdMessage(std::string_view key);
