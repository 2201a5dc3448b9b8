/*
 * Loads and writes the secondary save record, and reports play events that draw on it.
 * RegisterSaveData enrols the object with the save manager, SetData rebuilds the record from
 * stored text and refills the daily trial, and the destructor withdraws the enrolment. UseTrial,
 * TrackingStep and WatchAds change the record and save at once, while the START_GAME and
 * USE_BOOSTER reports only read it.
 */
#include "data/GameDataManager.h"

#include "data/DataManager.h"
#include "data/DateTimeHelper.h"
#include "data/SaveGameManager.h"
#include "data/TrackingManager.h"
#include "framework/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"

namespace {

using Json = nlohmann::ordered_json;

auto& dataLog = bx::log::Get("data");

constexpr std::string_view kSource = "save entry 'game_data'";

int UnlockedCount() {
    return DataManager::I().GetNumUnlockedCharacter();
}

}  // namespace

// The member names must match those SetData reads, or a saved value would come back as its
// default.
Json GameDataManager::SaveData::ToJson() const {
    Json json = Json::object();
    json["LastPlayDay"] = LastPlayDay;
    json["PlayDay"] = PlayDay;
    json["AdsCount"] = AdsCount;
    json["ShowControlTutorial"] = ShowControlTutorial;
    json["ShowControlPopup"] = ShowControlPopup;
    json["TrialTimeRemain"] = TrialTimeRemain;
    json["TrackingStep"] = TrackingStep;
    return json;
}

GameDataManager::~GameDataManager() {
    // At shutdown the save manager may already be gone, so it is asked for only while it exists.
    if (Orvelkit::SaveGameManager::Exists()) Orvelkit::SaveGameManager::I().Unregister(this);
}

void GameDataManager::SetData(std::string_view data) {
    // Starting from a fresh record keeps values of an earlier load from surviving where the new
    // text lacks a member.
    record_ = SaveData{};
    if (!data.empty()) {
        // Text that does not parse becomes a null value, so it takes the same error branch as
        // valid JSON of the wrong type.
        const Json json = bx::ParseJson<Json>(data).value_or(Json());
        if (json.is_object()) {
            Orvelkit::JsonReader reader(kSource, dataLog);
            reader.Read(json, "LastPlayDay", record_.LastPlayDay);
            reader.Read(json, "PlayDay", record_.PlayDay);
            reader.Read(json, "AdsCount", record_.AdsCount);
            reader.Read(json, "ShowControlTutorial", record_.ShowControlTutorial);
            reader.Read(json, "ShowControlPopup", record_.ShowControlPopup);
            reader.Read(json, "TrialTimeRemain", record_.TrialTimeRemain);
            reader.Read(json, "TrackingStep", record_.TrackingStep);
        } else {
            dataLog.error("{}: not a JSON object; the record starts from its defaults", kSource);
        }
    }
    // One trial per day, not accumulated.
    const int today = data::DayOfYear(DateTimeHelper::GetClock().UtcNow());
    // The default LastPlayDay of -1 matches no real day, so a new record is stamped here too.
    // Leftover trials are overwritten, not added to: the count is 1 after a day change whatever it
    // was before.
    if (record_.LastPlayDay != today) {
        record_.LastPlayDay = today;
        record_.TrialTimeRemain = 1;
    }
}

void GameDataManager::RegisterSaveData() {
    Orvelkit::SaveGameManager::I().RegisterMandatoryData(kEntryName, this);
}

void GameDataManager::UseTrial(std::string_view name) {
    // Nothing here checks the count, so callers must ask IsTrialAvailable first or it drops below
    // zero.
    record_.TrialTimeRemain -= 1;
    Orvelkit::SaveGameManager::I().Save(true, true);
    TrackingManager::I().TrackEvent("USE_TRIAL", "Hero", name);
}

void GameDataManager::TrackingStep(int step) {
    // With step 3 stored, steps 2 and 3 return silently and 4 is reported; the default of -1 lets
    // step 0 through.
    if (record_.TrackingStep >= step) return;
    record_.TrackingStep = step;
    TrackingManager::I().TrackEvent("TRACKING_STEP", "Step", std::to_string(step));
    Orvelkit::SaveGameManager::I().Save(true, true);
}

void GameDataManager::WatchAds(std::string_view adsType) {
    TrackingManager::I().TrackEvent("WATCH_ADS", {{"User_Playing_Time", record_.PlayDay},
                                                  {"User_Collection", UnlockedCount()},
                                                  {"Ads_Type", std::string(adsType)}});
    record_.AdsCount += 1;
    Orvelkit::SaveGameManager::I().Save(true, true);
}

void GameDataManager::TrackingWhenStartInGame(std::string_view mode) {
    TrackingManager::I().TrackEvent("START_GAME", {{"User_Playing_Time", record_.PlayDay},
                                                   {"User_Collection", UnlockedCount()},
                                                   {"Mode", std::string(mode)}});
}

// Only reports the use; the booster charge is not deducted here.
void GameDataManager::TrackingUseBooster(std::string_view booster, std::string_view mode) {
    TrackingManager::I().TrackEvent("USE_BOOSTER", {{"User_Playing_Time", record_.PlayDay},
                                                    {"User_Collection", UnlockedCount()},
                                                    {"Booster", std::string(booster)},
                                                    {"Mode", std::string(mode)}});
}
