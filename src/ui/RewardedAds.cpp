#include "ui/RewardedAds.h"

#include "platform/log/Log.h"

namespace {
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
    pending_ = nullptr;
    if (done) done(result);
}

StandInRewardedAds& StandInAds() {
    static StandInRewardedAds ads;
    return ads;
}

IRewardedAds& RewardedAds() {
    return current ? *current : StandInAds();
}

void SetRewardedAds(IRewardedAds* ads) {
    current = ads;
}
