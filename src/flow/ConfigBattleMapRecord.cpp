/*
 * Reads one stage row from JSON and lets a table key its rows by number or by name.
 */
#include "flow/ConfigBattleMapRecord.h"

ConfigBattleMapRecord::KeyField ConfigBattleMapRecord::FindKeyField(std::string_view field) {
    if (field == "id") return [](const ConfigBattleMapRecord& r) { return TableKey{int64_t{r.id}}; };
    if (field == "name") return [](const ConfigBattleMapRecord& r) { return TableKey{r.name}; };
    // A null result means the field is no key here; template_name is among those, though FromJson
    // reads it.
    return nullptr;
}

ConfigBattleMapRecord ConfigBattleMapRecord::FromJson(const Orvelkit::Json& json,
                                                      Orvelkit::JsonReader& reader) {
    ConfigBattleMapRecord r;
    reader.Require(json, "id", r.id, "0 is used");
    reader.Require(json, "name", r.name, "the stage has no name");
    reader.Require(json, "template_name", r.template_name, "the stage cannot be built");
    return r;
}
