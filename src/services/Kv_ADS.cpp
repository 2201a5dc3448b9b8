/*
 * Requests ads from a provider and turns its events into answers for the game. The listener only
 * queues events under a mutex; Update drains the queue once a frame and changes the ad state
 * there. Callbacks to the game are put off once more through a deferred list, so they run from a
 * later Update and not inside the call that caused them. A rewarded request is answered when the
 * ad closes, fails to show, runs out of time or was not loaded.
 */
#include "services/Kv_ADS.h"

#include <algorithm>

#include "platform/ads/StandInAdProvider.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/templates/FieldReader.h"
#include "services/LanguageManager.h"

using bx::ads::AdEvent;
using bx::ads::AdFormat;

namespace {
auto& Log() {
    static auto& log = bx::log::Get("ads");
    return log;
}
}  // namespace

void Kv_ADS::ReadFields(bx::FieldReader& fields) {
    fields.Read("BannerEnable", BannerEnable);
    fields.Read("InterstitialId", InterstitialId);
    fields.Read("RewardedId", RewardedId);
    fields.Read("BanerId", BanerId);
    fields.Read("openTimeoutSeconds", openTimeoutSeconds);
    fields.Read("showTimeoutSeconds", showTimeoutSeconds);
}

void Kv_ADS::Awake() {
    // A current instance that is already destroyed but has not yet cleared current_ does not
    // count, so a new one can take over from it.
    if (current_ && current_ != this && !current_->destroyed()) {
        Log().warn("ads: a second Kv_ADS on '{}' removes itself; the first one stays", gameObject().name());
        world().Destroy(this);
        return;
    }
    current_ = this;
    if (!gameObject().parent()) world().DontDestroyOnLoad(&gameObject());
}

void Kv_ADS::SetProvider(bx::ads::AdProvider* provider) {
    if (provider != card_) card_ = nullptr;
    // The old provider is detached before the switch, so its late events no longer reach this
    // object.
    if (provider_) provider_->SetListener(nullptr);
    provider_ = provider;
    if (provider_) provider_->SetListener([this](AdFormat f, AdEvent e) { OnProviderEvent(f, e); });
}

void Kv_ADS::Start() {
    if (current_ != this) return;
    // A provider set before Start is kept. Otherwise card_ is assigned before SetProvider, which
    // would clear it if the two differed.
    if (!provider_) {
        card_ = gameObject().AddComponent<bx::ads::StandInAdProvider>();
        card_->settings = bx::ads::StandInAdSettings::FromPreferences(bx::Preferences::Shared());
        SetProvider(card_);
    }
    started_ = true;
    provider_->Initialize();  // its completion is not waited for
    if (BannerEnable) Banner_Request();
    Interstitial_Request();
    Reward_Request();
}

void Kv_ADS::OnDestroy() {
    // The listener captures this, so it must be detached before the object goes away.
    if (provider_) provider_->SetListener(nullptr);
    provider_ = nullptr;
    card_ = nullptr;
    // A duplicate that removed itself in Awake ends here too and must not clear the pointer to the
    // one that stays.
    if (current_ == this) current_ = nullptr;
}

int Kv_ADS::SubscribeRewardAvaiable(AvailableCallback callback) {
    // The number rises with each subscription, so unsubscribing twice with an old id cannot remove
    // a later listener.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(callback));
    return id;
}

void Kv_ADS::UnsubscribeRewardAvaiable(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Kv_ADS::Banner_Request() {
    if (!provider_) return;
    provider_->HideBanner();
    provider_->Load(AdFormat::Banner, BanerId);
    provider_->HideBanner();  // nothing in the game shows it
}

void Kv_ADS::Interstitial_Request() {
    if (provider_) provider_->Load(AdFormat::Interstitial, InterstitialId);
}

void Kv_ADS::Interstitial_Show() {
    if (!provider_) {
        Log().warn("ads: an interstitial was asked for before the ads started; none shown");
        return;
    }
    if (AnyAdShowing()) {
        Log().warn("ads: an interstitial was asked for while another ad shows; none shown");
        return;
    }
    if (provider_->IsLoaded(AdFormat::Interstitial)) {
        ShowAd(AdFormat::Interstitial);
    } else {
        Log().info("ads: no interstitial loaded; a new one is requested and none shown");
        Interstitial_Request();
    }
}

void Kv_ADS::Reward_Request() {
    if (provider_) provider_->Load(AdFormat::Rewarded, RewardedId);
}

void Kv_ADS::Reward_Show(ResultCallback callback) {
    if (AnyAdShowing()) {
        // The ad on screen keeps its receiver; this request gets its own "no".
        Log().warn("ads: a rewarded ad was asked for while another ad shows; refused");
        NextFrame([callback = std::move(callback)] {
            if (callback) callback(false);
        });
        return;
    }
    // Stored only after the check above; earlier it would replace the receiver still waiting for
    // the ad on screen.
    OnRewardResult = std::move(callback);
    RewardSuccess = false;
    if (provider_ && provider_->IsLoaded(AdFormat::Rewarded)) {
        // Set up afresh for each show, so the timeouts in Update count from here and an earlier
        // ad's opening is not taken for this one's.
        rewardShowing_ = true;
        rewardOpened_ = false;
        rewardElapsed_ = 0;
        ShowAd(AdFormat::Rewarded);  // the answer follows from its events
        return;
    }
    Log().info("ads: a rewarded ad was asked for with none loaded; answered false");
    Reward_Result();
}

void Kv_ADS::ShowAd(AdFormat format) {
    // Looked up at each show and not once at the start, so the card can follow a language change.
    if (card_) {
        card_->texts.rewardedTitle = Text("ADS_CARD_REWARDED_TITLE");
        card_->texts.interstitialTitle = Text("ADS_CARD_INTERSTITIAL_TITLE");
        card_->texts.rewardedHint = Text("ADS_CARD_REWARDED_HINT");
        card_->texts.interstitialHint = Text("ADS_CARD_INTERSTITIAL_HINT");
    }
    provider_->Show(format);
}

void Kv_ADS::OnProviderEvent(AdFormat format, AdEvent event) {
    // The lock lets a provider report from another thread. Nothing else happens here, which keeps
    // game code out of the provider's call.
    std::lock_guard lock(incomingMutex_);
    incoming_.emplace_back(format, event);
}

void Kv_ADS::Update() {
    if (current_ != this) return;
    // 1. What was deferred on an earlier frame runs now (a receiver may ask for more).
    const double now = world().time().unscaledTime;
    // Due functions are moved out before they run: one that calls NextFrame appends to deferred_,
    // which would invalidate the iterators of this loop.
    running_.clear();
    for (auto it = deferred_.begin(); it != deferred_.end();) {
        // Strictly less: a function deferred at time 12.5 waits while now is still 12.5 and runs
        // in the first update with a later time.
        if (it->after < now) {
            running_.push_back(std::move(*it));
            it = deferred_.erase(it);
        } else {
            ++it;
        }
    }
    for (Deferred& d : running_) d.fn();
    // 2. The provider's events since the last frame.
    {
        // Held just for the swap, so handlers run unlocked. An event raised while handling, for
        // example by a new Load, lands in incoming_ and waits for the next frame.
        std::lock_guard lock(incomingMutex_);
        handling_.swap(incoming_);
    }
    for (const auto& [format, event] : handling_) Handle(format, event);
    handling_.clear();
    // 3. A rewarded ad that never answers must not leave its caller waiting.
    if (rewardShowing_) {
        // Unscaled time keeps the limits running in a paused game. Both count from the show: with
        // limits of, say, 10 and 120 seconds, an unopened ad is given up past 10, and one that
        // opened at 9 has until 120. Events were handled just before, so a Closed in the same
        // frame wins over the timeout.
        rewardElapsed_ += world().time().unscaledDeltaTime;
        if (!rewardOpened_ && rewardElapsed_ > openTimeoutSeconds) {
            GiveUpReward("did not open");
        } else if (rewardElapsed_ > showTimeoutSeconds) {
            GiveUpReward("did not close");
        }
    }
}

void Kv_ADS::Handle(AdFormat format, AdEvent event) {
    switch (format) {
        case AdFormat::Rewarded:
            HandleRewarded(event);
            break;
        case AdFormat::Interstitial:
            HandleInterstitial(event);
            break;
        case AdFormat::Banner:
            Log().info("ads: banner event {} received", bx::ads::EventName(event));
            break;
    }
}

void Kv_ADS::HandleRewarded(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            Log().info("HandleRewardedAdLoaded event received");
            Avaiable_Result(true);
            break;
        case AdEvent::FailedToLoad:
            Log().info("HandleRewardedAdFailedToLoad event received");
            Avaiable_Result(false);
            break;
        case AdEvent::Opening:
            Log().info("HandleRewardedAdOpening event received");
            rewardOpened_ = true;
            RewardSuccess = false;
            // The loaded ad is now in use, so listeners hear that none is available until the next
            // Loaded.
            Avaiable_Result(false);
            break;
        case AdEvent::FailedToShow:
            Log().info("HandleRewardedAdFailedToShow event received");
            Avaiable_Result(false);
            // The waiting caller still gets its answer (a spinning wheel must stop).
            if (rewardShowing_) GiveUpReward("failed to show");
            break;
        case AdEvent::EarnedReward:
            Log().info("HandleUserEarnedReward event received");
            // Only noted here; the caller hears of it at Closed. A reward arriving after the ad
            // was given up changes nothing.
            if (rewardShowing_) RewardSuccess = true;
            break;
        case AdEvent::Closed:
            Log().info("HandleRewardedAdClosed event received");
            // GiveUpReward has already answered the caller and requested the next ad, so neither
            // is repeated.
            if (!rewardShowing_) {
                Log().warn("ads: a rewarded ad closed after it was given up; its result is ignored");
                break;
            }
            rewardShowing_ = false;
            Reward_Request();
            Reward_Result();
            break;
    }
}

void Kv_ADS::HandleInterstitial(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            Log().info("HandleInterstitialLoaded event received");
            break;
        case AdEvent::FailedToLoad:
            // Nothing is requested again here; the next Interstitial_Show that finds none loaded
            // does so.
            Log().info("HandleInterstitialFailedToLoad event received");
            break;
        case AdEvent::Opening:
            Log().info("HandleInterstitialOpened event received");
            break;
        case AdEvent::FailedToShow:
            Log().info("HandleInterstitialFailedToShow event received");
            Interstitial_Request();
            break;
        case AdEvent::EarnedReward:
            break;
        case AdEvent::Closed:
            Log().info("HandleInterstitialClosed event received");
            Interstitial_Request();
            break;
    }
}

// Clears rewardShowing_ so that later events of this ad count as late. A reward already earned is
// dropped too: the answer is false.
void Kv_ADS::GiveUpReward(const char* why) {
    Log().error("ads: the rewarded ad {}; the caller is answered false and a new one requested", why);
    rewardShowing_ = false;
    RewardSuccess = false;
    Reward_Request();
    Reward_Result();
}

void Kv_ADS::Avaiable_Result(bool available) {
    NextFrame([this, available] {
        // A listener may unsubscribe itself: go over a copy.
        const auto listeners = listeners_;
        for (const auto& [id, callback] : listeners) {
            if (callback) callback(available);
        }
    });
}

void Kv_ADS::Reward_Result() {
    // A moved-from std::function has no specified content, so it is emptied explicitly. The result
    // is copied now because a new Reward_Show may reset RewardSuccess before the answer is
    // delivered.
    ResultCallback receiver = std::move(OnRewardResult);
    OnRewardResult = nullptr;
    const bool success = RewardSuccess;
    NextFrame([receiver = std::move(receiver), success] {
        if (receiver) receiver(success);
    });
}

void Kv_ADS::NextFrame(std::function<void()> fn) {
    // Stamped with the current frame's time, which Update's strict comparison turns into "not in
    // this frame".
    deferred_.push_back({world().time().unscaledTime, std::move(fn)});
}
