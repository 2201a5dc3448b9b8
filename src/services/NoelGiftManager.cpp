/*
 * Keeps one moment, the end of the gift's countdown, in the save file and hands the gift's fighter
 * to the profile through DataManager. Once registered, the object gives the save manager its
 * record through GetData and takes it back through SetData, which fills in a moment when none was
 * stored. GetRemainTime measures against that moment and replaces it if it cannot be read.
 * Offering and claiming follow the roster and the profile's ownership, not the countdown.
 */
#include "services/NoelGiftManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/DateTimeHelper.h"
#include "data/FighterCatalog.h"
#include "data/SaveGameManager.h"
#include "framework/GameTypes.h"
#include "framework/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"
#include "services/Q_Interface.h"

namespace {

using Json = nlohmann::ordered_json;
auto& dataLog = bx::log::Get("data");
constexpr std::string_view kSource = "save entry 'noel_gift'";

}  // namespace

NoelGiftManager::~NoelGiftManager() {
    // The save manager may be gone before this object at shutdown, so it is asked for only while
    // it exists. Unregistering matters because it was given a pointer to this object.
    if (Orvelkit::SaveGameManager::Exists()) Orvelkit::SaveGameManager::I().Unregister(this);
}

Json NoelGiftManager::GetData() {
    Json json = Json::object();
    json["ClaimedDay"] = record_.ClaimedDay;
    return json;
}

void NoelGiftManager::SetData(std::string_view data) {
    // Reset first, so a field absent from the new text cannot keep the value of the record loaded
    // before.
    record_ = SaveData{};
    if (!data.empty()) {
        // Text that does not parse becomes a JSON null, which takes the same error path as an
        // array or a number.
        const Json json = bx::ParseJson<Json>(data).value_or(Json());
        if (json.is_object()) {
            Orvelkit::JsonReader reader(kSource, dataLog);
            reader.Read(json, "ClaimedDay", record_.ClaimedDay);
        } else {
            dataLog.error("{}: not a JSON object; the record starts from its defaults", kSource);
        }
    }
    // Reached from empty text, a rejected document and an object without the field alike. Only
    // emptiness is tested here; unreadable text is left to GetRemainTime.
    if (record_.ClaimedDay.empty()) record_.ClaimedDay = Tomorrow();
}

void NoelGiftManager::RegisterSaveData() {
    Orvelkit::SaveGameManager::I().RegisterMandatoryData(kEntryName, this);
}

void NoelGiftManager::Init() {
    Orvelkit::SaveGameManager::I().Save(true, true);
}

std::string NoelGiftManager::Tomorrow() const {
    const data::Clock& clock = DateTimeHelper::GetClock();
    // Exactly 24 hours from now, not the next midnight.
    return data::DateTime::FromUtc(clock.UtcNow() + data::kTicksPerDay).ToIso(clock);
}

double NoelGiftManager::GetRemainTime() {
    auto moment = data::DateTime::ParseIso(record_.ClaimedDay);
    // Text that parses to another kind of date-time is replaced too. The new moment is only in
    // memory until the next save.
    if (!moment || moment->kind() != data::DateTime::Kind::Local) {
        dataLog.error("{}: ClaimedDay '{}' is not a moment; the countdown starts again from now", kSource,
                      record_.ClaimedDay);
        record_.ClaimedDay = Tomorrow();
        moment = data::DateTime::ParseIso(record_.ClaimedDay);
    }
    const data::Ticks now = DateTimeHelper::GetClock().UtcNow();
    // Fractions are kept: half a second left gives 0.5, which CanClose truncates to 0 and so
    // counts as over.
    return static_cast<double>(moment->ticks() - now) / static_cast<double>(data::kTicksPerSecond);
}

bool NoelGiftManager::InRoster() {
    const auto& roster = FighterCatalog::Get();
    const bool found = std::any_of(roster.begin(), roster.end(),
                                   [](const FighterUnlock& f) { return f.name == sNoelGiftFighter; });
    if (!found && !missingLogged_) {
        missingLogged_ = true;
        dataLog.error("seasonal gift: the roster has no fighter '{}'; the gift is not offered",
                      sNoelGiftFighter);
    }
    return found;
}

bool NoelGiftManager::IsGiftOffered() {
    const Q_Interface* service = Q_Interface::Current();
    // The switch is tested before the roster, so while it is off this path never logs a missing
    // fighter.
    if (!service || !service->noelgift || !DataManager::Exists()) return false;
    return InRoster() && !DataManager::I().IsUnlockCharacter(sNoelGiftFighter);
}

bool NoelGiftManager::ClaimGift() {
    // A second claim would list the fighter twice in the profile; an unknown name would list a
    // fighter nobody can pick.
    if (!DataManager::Exists() || DataManager::I().IsUnlockCharacter(sNoelGiftFighter) || !InRoster())
        return false;
    DataManager::I().UnlockNewCharacter(CurrencyType::ADS, 0, sNoelGiftFighter);
    // Read back from the profile, so true means the fighter is really owned now.
    return DataManager::I().IsUnlockCharacter(sNoelGiftFighter);
}
