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
    reader.Read(json, "id", r.id);
    reader.Read(json, "desciption", r.desciption);
    reader.Read(json, "target", r.target);
    reader.Read(json, "reward", r.reward);
    reader.ReadEnum(json, "reward_type", r.reward_type, kCurrencyTypeCount, &CurrencyTypeFromString);
    return r;
}
