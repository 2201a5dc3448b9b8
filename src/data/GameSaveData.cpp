/*
 * Converts the player profile to JSON text and back. Writing goes from ToJsonText through ToJson,
 * which adds the members in a fixed order. Reading goes from Parse, which turns away anything but
 * an object, to FromJson, which sets the defaults that depend on the clock and then lays the
 * stored members over them. One JsonReader is handed through the whole read, and the helpers for
 * nested objects set its scope and clear it again before the next member.
 */
#include "data/GameSaveData.h"

#include "platform/log/Log.h"
#include "platform/resources/JsonParse.h"

#include <charconv>

namespace {

using Json = nlohmann::ordered_json;

auto& dataLog = bx::log::Get("data");

// The text goes into a local string first, and out changes only once it has parsed. A bad date
// therefore leaves the default the caller prepared, such as the year-old lastFreeCasino.
void ReadDate(const Json& json, std::string_view key, data::DateTime& out, Orvelkit::JsonReader& reader) {
    std::string text;
    if (!reader.Read(json, key, text)) return;
    if (auto parsed = data::DateTime::ParseIso(text)) {
        out = *parsed;
    } else {
        reader.Error(key, "is not a date-time (yyyy-MM-ddTHH:mm:ss[.f][+HH:mm]); the default is kept");
    }
}

void ReadTasks(const Json& json, std::map<int, DailyTaskData>& out, Orvelkit::JsonReader& reader) {
    auto it = json.find("dt");
    if (it == json.end()) return;
    if (!it->is_object()) {
        reader.Error("dt", "should be an object of task id to progress; the default is kept");
        return;
    }
    // Tasks gather in a local map that replaces out as a whole at the end; one bad id costs only
    // its own entry.
    std::map<int, DailyTaskData> tasks;
    for (const auto& [name, value] : it->items()) {
        int id = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // from_chars stops at the first character that is not part of a number, so "12x" yields 12
        // without an error; comparing end with the end of the name rejects it. The error code
        // covers names such as "abc" and ids too large for an int.
        if (ec != std::errc() || end != name.data() + name.size()) {
            reader.Error("dt", "has member '" + name + "', which is not a task id; it is skipped");
            continue;
        }
        int number = 0;
        bool claimed = false;
        // The scope names this task in the reader's messages; clearing it keeps later fields from
        // being reported under the task.
        reader.SetScope("dt." + name);
        reader.Read(value, "n", number);
        reader.Read(value, "ic", claimed);
        reader.SetScope("");
        // Names such as "7" and "07" give the same id, and the later one wins.
        tasks[id] = DailyTaskData(number, claimed);
    }
    out = std::move(tasks);
}

void ReadPendingSpin(const Json& json, GameSaveData::PendingSpin& out, Orvelkit::JsonReader& reader) {
    auto it = json.find("casinoPending");
    if (it == json.end()) return;
    if (!it->is_object()) {
        reader.Error("casinoPending", "should be an object (slot, type, amount, hero); no prize is waiting");
        return;
    }
    // A local copy keeps a half-read prize out of the profile, which would otherwise be left with
    // a slot but no valid amount.
    GameSaveData::PendingSpin spin;
    reader.SetScope("casinoPending");
    // Slot, type and amount are all required, and reading stops at the first that fails. The hero
    // is read separately because its absence does not void the prize.
    const bool whole = reader.Read(*it, "slot", spin.slot) && reader.Read(*it, "type", spin.type) &&
                       reader.Read(*it, "amount", spin.amount);
    reader.Read(*it, "hero", spin.hero);
    reader.SetScope("");
    // Slot 8 or type 3 is dropped, while an amount of 0 is accepted.
    if (!whole || spin.slot < 0 || spin.slot > 7 || spin.type < 0 || spin.type > 2 || spin.amount < 0) {
        reader.Error("casinoPending",
                     "is not a prize of the wheel (slot 0-7, type 0-2, amount >= 0); dropped");
        return;
    }
    out = std::move(spin);
}

Json DailyRewardToJson(const DailyRewardSaveData& d) {
    return {{"SAVE_VERSION", d.SAVE_VERSION},
            {"ClaimedDay", d.ClaimedDay},
            {"LastClaimDay", data::IsoDate(d.LastClaimDay)}};
}

// A record that cannot be read keeps its defaults: no step is lost, and today counts as claimed,
// so nothing is granted twice by a damaged record.
void ReadDailyReward(const Json& json, DailyRewardSaveData& out, Orvelkit::JsonReader& reader) {
    auto it = json.find("dailyreward");
    if (it == json.end()) return;
    if (!it->is_object()) {
        reader.Error("dailyreward", "should be an object; the track starts today");
        return;
    }
    reader.SetScope("dailyreward");
    reader.Read(*it, "SAVE_VERSION", out.SAVE_VERSION);
    // The count passes through a local so that a negative number never reaches the record, which
    // then keeps the value it had.
    int claimed = out.ClaimedDay;
    if (reader.Read(*it, "ClaimedDay", claimed)) {
        if (claimed >= 0) {
            out.ClaimedDay = claimed;
        } else {
            reader.Error("ClaimedDay", "is negative; 0 is used");
        }
    }
    std::string day;
    if (reader.Read(*it, "LastClaimDay", day)) {
        // A day that does not exist, such as February 30, fails here as well as a malformed text,
        // and the date FromJson set beforehand stays.
        if (auto parsed = data::ParseIsoDate(day)) {
            out.LastClaimDay = *parsed;
        } else {
            reader.Error("LastClaimDay", "is not a date (YYYY-MM-DD); today is used");
        }
    }
    reader.SetScope("");
}

}  // namespace

Json GameSaveData::ToJson(const data::Clock& clock) const {
    Json tasks = Json::object();
    // JSON member names are strings, so the ids are written as text and ReadTasks turns them back.
    // The map iterates in id order, which keeps the output stable.
    for (const auto& [id, task] : dailyTask) tasks[std::to_string(id)] = task.ToJson();
    Json json = Json::object();
    // The two plain fields come first, then the properties; the stored order is kept so that
    // files stay byte-for-byte stable.
    json["playedDay_"] = playedDay;
    json["MatchAdsActive"] = MatchAdsActive;
    json["cv"] = codeVersion;
    json["unlockCharacter"] = unlockCharacter;
    json["zeni"] = zeni;
    json["diamond"] = diamond;
    json["dayLogin"] = dayLogin;
    json["playedDay"] = playedDay;
    json["ratingCounter"] = ratingCounter;
    json["rewardVideoView"] = rewardVideoView;
    json["doubleDailyTaskReward"] = doubleDailyTaskReward;
    json["refreshDailyTaskReward"] = refreshDailyTaskReward;
    json["dailyDiamondRemain"] = dailyDiamondRemain;
    json["froxaAdsWatched"] = froxaAdsWatched;
    json["Dipra_AdsWatched"] = Dipra_AdsWatched;
    json["Velko_AdsWatched"] = Velko_AdsWatched;
    json["Cybrid17_AdsWatched"] = Cybrid17_AdsWatched;
    json["blackDaroAdsWatched"] = blackDaroAdsWatched;
    json["totalAdsWatched"] = totalAdsWatched;
    json["boostPower"] = boostPower;
    json["boostHp"] = boostHp;
    json["boostKi"] = boostKi;
    json["dt"] = std::move(tasks);
    // The difficulty is stored as its number, so reordering the enum's members would change the
    // meaning of existing profiles.
    json["gameDifficult"] = static_cast<int>(gameDifficult);
    json["lastHeroChoose"] = lastHeroChoose;
    json["lastMapChoose"] = lastMapChoose;
    // A local time is written with the offset of the clock's zone; the minimum has no zone and is
    // written without one.
    json["lastLogin"] = lastLogin.ToIso(clock);
    json["lastFreeCasino"] = lastFreeCasino.ToIso(clock);
    if (casinoPending.slot >= 0) {
        json["casinoPending"] = {{"slot", casinoPending.slot},
                                 {"type", casinoPending.type},
                                 {"amount", casinoPending.amount},
                                 {"hero", casinoPending.hero}};
    }
    json["dailyreward"] = DailyRewardToJson(dailyReward);
    json["latestTimeSeen"] = latestTimeSeen.ToIso(clock);
    if (tournamentPaid != 0) json["tournamentPaid"] = tournamentPaid;
    return json;
}

std::string GameSaveData::ToJsonText(const data::Clock& clock) const {
    // The -1 puts everything on one line, and false leaves non-ASCII characters unescaped. With
    // the replace handler, invalid UTF-8 in a string becomes a replacement character; the default
    // handler would throw and the profile would not be written.
    return ToJson(clock).dump(-1, ' ', false, Json::error_handler_t::replace);
}

GameSaveData GameSaveData::FromJson(const Json& json, std::string_view source, const data::Clock& clock) {
    Orvelkit::JsonReader reader(source, dataLog);
    GameSaveData d;
    // The clock is read once so that both defaults below come from the same moment. They must be
    // set before the reads, or they would overwrite loaded values.
    const data::Ticks now = clock.UtcNow();
    d.lastFreeCasino = data::DateTime::FromUtc(now).AddYears(-1, clock);
    d.dailyReward.LastClaimDay = data::DateOfTicks(now);
    reader.Read(json, "playedDay_", d.playedDay);
    reader.Read(json, "MatchAdsActive", d.MatchAdsActive);
    reader.Read(json, "cv", d.codeVersion);
    reader.Read(json, "unlockCharacter", d.unlockCharacter);
    reader.Read(json, "zeni", d.zeni);
    reader.Read(json, "diamond", d.diamond);
    reader.Read(json, "dayLogin", d.dayLogin);
    // This read comes after "playedDay_" and wins when both are present: 3 there and 5 here give
    // 5. With only one of them stored, that one counts.
    reader.Read(json, "playedDay", d.playedDay);
    reader.Read(json, "ratingCounter", d.ratingCounter);
    reader.Read(json, "rewardVideoView", d.rewardVideoView);
    reader.Read(json, "doubleDailyTaskReward", d.doubleDailyTaskReward);
    reader.Read(json, "refreshDailyTaskReward", d.refreshDailyTaskReward);
    reader.Read(json, "dailyDiamondRemain", d.dailyDiamondRemain);
    reader.Read(json, "froxaAdsWatched", d.froxaAdsWatched);
    reader.Read(json, "Dipra_AdsWatched", d.Dipra_AdsWatched);
    reader.Read(json, "Velko_AdsWatched", d.Velko_AdsWatched);
    reader.Read(json, "Cybrid17_AdsWatched", d.Cybrid17_AdsWatched);
    reader.Read(json, "blackDaroAdsWatched", d.blackDaroAdsWatched);
    reader.Read(json, "totalAdsWatched", d.totalAdsWatched);
    reader.Read(json, "boostPower", d.boostPower);
    reader.Read(json, "boostHp", d.boostHp);
    reader.Read(json, "boostKi", d.boostKi);
    ReadTasks(json, d.dailyTask, reader);
    reader.ReadEnum(json, "gameDifficult", d.gameDifficult, kGameDifficultCount);
    reader.Read(json, "lastHeroChoose", d.lastHeroChoose);
    reader.Read(json, "lastMapChoose", d.lastMapChoose);
    ReadDate(json, "lastLogin", d.lastLogin, reader);
    ReadDate(json, "lastFreeCasino", d.lastFreeCasino, reader);
    ReadPendingSpin(json, d.casinoPending, reader);
    ReadDailyReward(json, d.dailyReward, reader);
    // This only restores the stored moment; the clock's floor is not raised here.
    ReadDate(json, "latestTimeSeen", d.latestTimeSeen, reader);
    reader.Read(json, "tournamentPaid", d.tournamentPaid);
    return d;
}

std::optional<GameSaveData> GameSaveData::Parse(std::string_view text, std::string_view source,
                                                const data::Clock& clock) {
    auto json = bx::ParseJson<Json>(text);
    // Broken text and valid JSON such as "[]" both give null, while "{}" gives a profile made of
    // defaults, so a caller can tell an unreadable profile from an empty one.
    if (!json || !json->is_object()) return std::nullopt;
    return FromJson(*json, source, clock);
}
