#include "flow/ConfigAIRecord.h"

ConfigAIRecord::KeyField ConfigAIRecord::FindKeyField(std::string_view field) {
    if (field == "id") return [](const ConfigAIRecord& r) { return TableKey{int64_t{r.id}}; };
    if (field == "diffcult") {
        return [](const ConfigAIRecord& r) { return TableKey{int64_t{r.diffcult}}; };
    }
    return nullptr;
}

ConfigAIRecord ConfigAIRecord::FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader) {
    ConfigAIRecord r;
    reader.Read(json, "id", r.id);
    reader.Read(json, "diffcult", r.diffcult);
    reader.Read(json, "melee_range", r.melee_range);
    reader.Read(json, "defend_move_range", r.defend_move_range);
    reader.Read(json, "strong_atk_range", r.strong_atk_range);
#define BRAWLIX_READ_RATE(field) reader.Read(json, #field, r.field);
    BRAWLIX_AI_RATE_FIELDS(BRAWLIX_READ_RATE)
#undef BRAWLIX_READ_RATE
    reader.Read(json, "action_delay", r.action_delay);
    return r;
}
