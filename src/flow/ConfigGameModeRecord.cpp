/*
 * Reads one mode record from JSON and supplies getters for its three key fields. Missing required
 * fields are reported through the reader, and the record is returned all the same.
 */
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
    reader.Require(json, "id", r.id, "0 is used");
    reader.Require(json, "name", r.name, "the mode has no name");
    reader.Require(json, "reward", r.reward, "a match pays nothing");
    reader.Require(json, "limit_time", r.limit_time, "0 is used");
    reader.Read(json, "trainer_img", r.trainer_img);
    reader.Read(json, "rule", r.rule);
    reader.Require(json, "difficult", r.difficult, "EASY is used");
    // GetGameDifficult casts this number without a check, so the range is enforced here: a 4 or a
    // -1 is reported and becomes 0, while 3 passes.
    if (r.difficult < 0 || r.difficult >= kGameDifficultCount) {
        reader.Error("difficult", "is not a difficulty (0 to 3); EASY is used");
        r.difficult = 0;
    }
    return r;
}
