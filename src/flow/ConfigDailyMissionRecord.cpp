/*
 * Reads one daily task from JSON, clearing its reward if a field needed for paying is missing.
 */
#include "flow/ConfigDailyMissionRecord.h"

ConfigDailyMissionRecord::KeyField ConfigDailyMissionRecord::FindKeyField(std::string_view field) {
    if (field == "id") {
        return [](const ConfigDailyMissionRecord& r) { return TableKey{int64_t{r.id}}; };
    }
    return nullptr;
}

ConfigDailyMissionRecord ConfigDailyMissionRecord::FromJson(const Orvelkit::Json& json,
                                                            Orvelkit::JsonReader& reader) {
    ConfigDailyMissionRecord r;
    constexpr std::string_view kPaysNothing = "the task pays nothing";
    reader.Require(json, "id", r.id, "0 is used");
    reader.Read(json, "desciption", r.desciption);
    // A task not all there pays nothing, rather than paying Zeni at once (a target of 0).
    const bool hasTarget = reader.Require(json, "target", r.target, kPaysNothing);
    const bool hasReward = reader.Require(json, "reward", r.reward, kPaysNothing);
    const bool hasType = reader.RequireEnum(json, "reward_type", r.reward_type, kCurrencyTypeCount,
                                            &CurrencyTypeFromString, kPaysNothing);
    // The three results are gathered before this test, so one missing field does not stop the
    // others from being read. A row with a target of 3 and a reward of 500 but no reward_type ends
    // with reward 0.
    if (!hasTarget || !hasReward || !hasType) r.reward = 0;
    return r;
}
