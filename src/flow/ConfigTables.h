#pragma once
// The five configuration tables of the game.
#include "flow/BNDataTable.h"
#include "flow/ConfigAIRecord.h"
#include "flow/ConfigBattleMapRecord.h"
#include "flow/ConfigDailyMissionRecord.h"
#include "flow/ConfigFighterRecord.h"
#include "flow/ConfigGameModeRecord.h"

#include <vector>

class ConfigBattleMap : public BNDataTable<ConfigBattleMapRecord> {};

class ConfigFighter : public BNDataTable<ConfigFighterRecord> {};

class ConfigAI : public BNDataTable<ConfigAIRecord> {
public:
    // Every record of that difficulty, in table order; empty when there is none.
    std::vector<const ConfigAIRecord*> GetAiLevel(int difficult) const {
        std::vector<const ConfigAIRecord*> level;
        for (const auto& record : records) {
            if (record.diffcult == difficult) level.push_back(&record);
        }
        return level;
    }
};

class ConfigGameMode : public BNDataTable<ConfigGameModeRecord> {};

class ConfigDailyMission : public BNDataTable<ConfigDailyMissionRecord> {};
