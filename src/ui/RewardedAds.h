#pragma once
// Rewarded advertisements as the menus ask for them (the results, trying a locked fighter): whether one is
// ready, and showing one that reports back whether it was watched to the end. The real advertisements come
// later; until then the stand-in is never ready unless a test makes it so, and then reports the result it was
// given.
#include <functional>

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
