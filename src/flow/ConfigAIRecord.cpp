/*
 * Reads one AI table row from JSON, and supplies the functions by which a table can key its rows
 * on id or diffcult.
 */
#include "flow/ConfigAIRecord.h"

// The captureless lambdas convert to plain function pointers; a field that cannot be a key gives
// null.
ConfigAIRecord::KeyField ConfigAIRecord::FindKeyField(std::string_view field) {
    if (field == "id") return [](const ConfigAIRecord& r) { return TableKey{int64_t{r.id}}; };
    if (field == "diffcult") {
        return [](const ConfigAIRecord& r) { return TableKey{int64_t{r.diffcult}}; };
    }
    return nullptr;
}

ConfigAIRecord ConfigAIRecord::FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader) {
    ConfigAIRecord r;
    constexpr std::string_view kZero = "0 is used";
    reader.Require(json, "id", r.id, kZero);
    // Without its difficulty the record is never chosen, rather than joining the easiest.
    if (!reader.Require(json, "diffcult", r.diffcult, "the record is never chosen")) r.diffcult = -1;
    reader.Require(json, "melee_range", r.melee_range, kZero);
    reader.Require(json, "defend_move_range", r.defend_move_range, kZero);
    reader.Require(json, "strong_atk_range", r.strong_atk_range, kZero);
// The field name serves as both JSON key and member, so renaming one in the list also changes the
// key expected in the data.
#define BRAWLIX_READ_RATE(field) reader.Require(json, #field, r.field, "0 is used (never)");
    BRAWLIX_AI_RATE_FIELDS(BRAWLIX_READ_RATE)
#undef BRAWLIX_READ_RATE
    reader.Require(json, "action_delay", r.action_delay, kZero);
    return r;
}
