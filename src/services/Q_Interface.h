#pragma once
// The game-wide service object: every caller asks it for a rewarded ad and learns whether one is
// ready, and it shows the interstitials between matches (both through Kv_ADS); it also holds the
// remote values (latest version and its notes, the seasonal switch, the daily ad limit) and offers
// the update and rating prompts and the store, fan and more-games pages.
//
//   if (Q_Interface::I().Reward_Available) Q_Interface::I().Show_Reward_Ads([](bool watched) { ... });
//
// One instance lives for the whole run; a second one destroys itself when it wakes.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/GameConfig.h"
#include "framework/SingletonMono.h"

class Kv_ADS;

class Q_Interface : public Orvelkit::SingletonMono<Q_Interface> {
public:
    using AvailableCallback = std::function<void(bool available)>;
    using CallbackId = int;  // what RegisterAdsAvailableCallback hands back, to unregister with

    // The live instance, or null before one woke (I() creates one instead).
    static Q_Interface* Current() { return current_; }

    // ---- Rewarded and interstitial ads -------------------------------------------------------
    bool Reward_Available = false;  // a rewarded ad is ready now (false until the first has loaded)
    int maxRewardPerDay = GameConfig::MAX_VIEW_ADS_REWARD;  // rewarded ads a day (remote "MaxRewardDay")

    // ---- Remote settings, update and rating prompts, pages -----------------------------------
    std::string Version;          // latest published version (remote "Version")
    std::string UpdateNote;       // that version's notes, items separated by ';' (remote "UpdateNote")
    bool noelgift = false;        // seasonal event switch (remote "NoelEvent")
    std::string linkPage;         // address of the game's fan page (setting)
    std::string linkMoreAndroid;  // address of the more-games page (setting)
    bool notifyAvaiable = true;   // reminder notifications allowed (preference "NotifyAvaiable")

    // Shows a rewarded ad: callback(true) once it was watched to the reward, callback(false)
    // otherwise (closed early, failed, none ready, timed out, or another one is still showing).
    // The callback always runs exactly once, on the main loop, never inside this call.
    void Show_Reward_Ads(std::function<void(bool watched)> callback);
    // Asks for a new rewarded ad (after a caller found none ready).
    void Reload_Reward_Ads();
    // Shows an interstitial if one is loaded (otherwise a new one is requested).
    void Show_Intes_Ads();
    // Listeners of the rewarded ad's availability, called with it each time Kv_ADS reports it.
    CallbackId RegisterAdsAvailableCallback(AvailableCallback callback);
    void UnRegisterAdsAvailableCallback(CallbackId id);
    // Availability from Kv_ADS: stored in Reward_Available and passed to the listeners.
    void RewardAds_Enable(bool stt);

    // The daily limit: true when the profile has watched maxRewardPerDay rewarded ads today.
    bool RewardLimitReached() const;

    // ---- Update and rating prompts, pages (remote settings side) ------------------------------
    void ShowUpdateDialog();
    void ShowRateUsDialog();
    void OnRate();
    void OnFanPage();
    void OnMoreGame();

    void ReadFields(bx::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Q_Interface* current_ = nullptr;

    // The ad component, found or made on first use, with our availability listener on it.
    Kv_ADS& ads();

    Kv_ADS* ads_ = nullptr;  // the ad component this one listens to (found or created at start)
    int adsListener_ = 0;    // our subscription to its availability event
    CallbackId nextId_ = 1;
    std::vector<std::pair<CallbackId, AvailableCallback>> listeners_;
};
