#pragma once
// One stage; its position in the stage table is the stage index of a match.
#include "flow/TableKey.h"
#include "framework/JsonReader.h"

#include <string>
#include <string_view>

struct ConfigBattleMapRecord {
    int id = 0;
    std::string name;           // stage name
    std::string template_name;  // stage template under "Map/"

    using KeyField = TableKey (*)(const ConfigBattleMapRecord&);
    static KeyField FindKeyField(std::string_view field);
    static ConfigBattleMapRecord FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader);
};
