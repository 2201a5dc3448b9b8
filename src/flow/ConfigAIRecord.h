#pragma once
// One row of the AI table: how a computer opponent of one difficulty decides (the fields are
// AIParam's, which the opponent holds), with the table's key and reading glue.
#include "flow/TableKey.h"
#include "framework/JsonReader.h"
#include "opponent/AIParam.h"

#include <string_view>

struct ConfigAIRecord : AIParam {
    using KeyField = TableKey (*)(const ConfigAIRecord&);
    static KeyField FindKeyField(std::string_view field);
    static ConfigAIRecord FromJson(const Orvelkit::Json& json, Orvelkit::JsonReader& reader);
};
