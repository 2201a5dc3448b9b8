#pragma once
// Rewarded advertisements as the menus ask for them: whether one is ready, showing it (the
// callback says whether it was watched to the end) and asking for a new one. The stand-in has
// none ready, so a menu that needs one says so.
#include <functional>

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual bool Reward_Available() const = 0;
    virtual void Show_Reward_Ads(std::function<void(bool watched)> done) = 0;
    virtual void Reload_Reward_Ads() = 0;
    virtual int maxRewardPerDay() const = 0;
};

class StandInRewardedAds : public IRewardedAds {
public:
    bool Reward_Available() const override { return false; }
    void Show_Reward_Ads(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void Reload_Reward_Ads() override {}
    int maxRewardPerDay() const override { return 10; }
};
