#pragma once
// The secondary game data in the save file (entry "game_data"): the daily fighter trial, the
// tutorial flags and the first-play tracking step; it also reports the analytics events.
#include "data/ISaveData.h"
#include "framework/Singleton.h"

#include <string>
#include <string_view>

class GameDataManager : public Orvelkit::Singleton<GameDataManager>, public Orvelkit::ISaveData {
public:
    static constexpr std::string_view kEntryName = "game_data";

    struct SaveData {
        int LastPlayDay = -1;  // day of the year, universal time, of the last trial refill
        int PlayDay = 0;       // reported with analytics events
        int AdsCount = 0;      // rewarded ads watched
        bool ShowControlTutorial = false;
        bool ShowControlPopup = false;
        int TrialTimeRemain = 1;  // fighter trials left today
        int TrackingStep = -1;    // highest first-play step reported

        nlohmann::ordered_json ToJson() const;
        bool operator==(const SaveData&) const = default;
    };

    GameDataManager() = default;
    ~GameDataManager() override;

    nlohmann::ordered_json GetData() override { return record_.ToJson(); }
    void SetData(std::string_view data) override;
    void RegisterSaveData() override;

    const SaveData& record() const { return record_; }
    SaveData& record() { return record_; }

    bool ShowControlTutorial() const { return record_.ShowControlTutorial; }
    void SetShowControlTutorial(bool shown) { record_.ShowControlTutorial = shown; }
    bool ShowControlPopup() const { return record_.ShowControlPopup; }
    void SetShowControlPopup(bool shown) { record_.ShowControlPopup = shown; }

    bool IsTrialAvailable() const { return record_.TrialTimeRemain > 0; }
    void UseTrial(std::string_view name);
    // Records and reports a first-play step once it passes the stored one.
    void TrackingStep(int step);
    void WatchAds(std::string_view adsType);
    void TrackingWhenStartInGame(std::string_view mode);
    void TrackingUseBooster(std::string_view booster, std::string_view mode);

private:
    SaveData record_;
};
