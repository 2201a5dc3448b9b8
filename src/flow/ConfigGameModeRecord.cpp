#include "flow/ConfigGameModeRecord.h"

ConfigGameModeRecord::KeyField ConfigGameModeRecord::FindKeyField(std::string_view field) {
    if (field == "id") return [](const ConfigGameModeRecord& r) { return TableKey{int64_t{r.id}}; };
    if (field == "difficult") {
        return [](const ConfigGameModeRecord& r) { return TableKey{int64_t{r.difficult}}; };
    }
    if (field == "name") return [](const ConfigGameModeRecord& r) { return TableKey{r.name}; };
    return nullptr;
}

ConfigGameModeRecord ConfigGameModeRecord::FromJson(const Orvelkit::Json& json,
                                                    Orvelkit::JsonReader& reader) {
    ConfigGameModeRecord r;
    reader.Read(json, "id", r.id);
    reader.Read(json, "name", r.name);
    reader.Read(json, "reward", r.reward);
    reader.Read(json, "limit_time", r.limit_time);
    reader.Read(json, "trainer_img", r.trainer_img);
    reader.Read(json, "rule", r.rule);
    reader.Read(json, "difficult", r.difficult);
    if (r.difficult < 0 || r.difficult >= kGameDifficultCount) {
        reader.Error("difficult", "is not a difficulty (0 to 3); EASY is used");
        r.difficult = 0;
    }
    return r;
}
