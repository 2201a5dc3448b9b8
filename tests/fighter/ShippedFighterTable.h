#pragma once
// The shipped fighter table (DataTable/ConfigFighter) as the content tests read it: each
// fighter's name, menu skin and power levels, the levels split as the game splits them.
#include <string>
#include <vector>

#include "flow/ConfigFighterRecord.h"
#include "platform/resources/Resources.h"

namespace fighter_test {

struct TableFighter {
    std::string name;
    std::string skin;
    int skinTextureId = 0;
    std::vector<std::string> levels;  // power-level record names, in level order
};

// Empty when the table is missing or has no records (the tests then find no fighters).
inline std::vector<TableFighter> ShippedTableFighters() {
    std::vector<TableFighter> fighters;
    const bx::Json* table = bx::Resources::LoadJson("DataTable/ConfigFighter");
    if (!table || !table->contains("records")) return fighters;
    for (const auto& record : (*table)["records"]) {
        ConfigFighterRecord levels;
        levels.level_data = record.value("level_data", "");
        fighters.push_back({record.value("name", ""), record.value("skin_name", ""),
                            record.value("skin_texture_id", 0), levels.GetLevelData()});
    }
    return fighters;
}

}  // namespace fighter_test
