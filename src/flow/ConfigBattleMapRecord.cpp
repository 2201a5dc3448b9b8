#include "flow/ConfigBattleMapRecord.h"

ConfigBattleMapRecord::KeyField ConfigBattleMapRecord::FindKeyField(std::string_view field) {
    if (field == "id") return [](const ConfigBattleMapRecord& r) { return TableKey{int64_t{r.id}}; };
    if (field == "name") return [](const ConfigBattleMapRecord& r) { return TableKey{r.name}; };
    return nullptr;
}

ConfigBattleMapRecord ConfigBattleMapRecord::FromJson(const Orvelkit::Json& json,
                                                      Orvelkit::JsonReader& reader) {
    ConfigBattleMapRecord r;
    reader.Read(json, "id", r.id);
    reader.Read(json, "name", r.name);
    reader.Read(json, "template_name", r.template_name);
    return r;
}
