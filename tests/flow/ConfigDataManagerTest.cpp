/*
 * Drives ConfigDataManager against a private copy of the configuration tables, so a test can
 * delete or overwrite one without touching the source assets. SetUp fills the copy and points
 * Resources at it before anything loads. The tests then either call Init and step frames to follow
 * its progress, or call LoadTable for a single table and read the reason it gives.
 */
#include "flow/ConfigDataManager.h"

#include "data/FighterCatalog.h"
#include "platform/resources/Resources.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ConfigLoading : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A copy of the shipped tables that a test may break.
        fs::create_directories(dataDir() / "assets" / "DataTable");
        for (const auto& entry : fs::directory_iterator(fs::path(BRAWLIX_SOURCE_ASSETS) / "DataTable")) {
            fs::copy_file(entry.path(), dataDir() / "assets" / "DataTable" / entry.path().filename());
        }
        bx::Resources::SetRoot(dataDir() / "assets");
    }
    ConfigDataManager& Manager() { return ConfigDataManager::I(); }
};

}  // namespace

TEST_F(ConfigLoading, LoadsOneTablePerFrameInOrderThenCallsBack) {
    int calls = 0;
    Manager().Init([&] { ++calls; });
    EXPECT_TRUE(ConfigDataManager::configBattleMap);  // the first table loads at once
    EXPECT_FALSE(ConfigDataManager::configFighter);
    Step(1);
    EXPECT_TRUE(ConfigDataManager::configFighter);
    EXPECT_FALSE(ConfigDataManager::configAI);
    // Two frames bring in the AI table and then the game modes, which leaves the daily missions
    // for the frame after.
    Step(2);
    EXPECT_TRUE(ConfigDataManager::configGameMode);
    EXPECT_FALSE(ConfigDataManager::configDailyMission);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_TRUE(ConfigDataManager::Loaded());
    EXPECT_EQ(calls, 1);
    Step(5);
    EXPECT_EQ(calls, 1);
    // The profile learns the roster as soon as the fighter table is in.
    EXPECT_EQ(FighterCatalog::Get().size(), ConfigDataManager::configFighter->records.size());
}

TEST_F(ConfigLoading, AMissingTableStopsBootAfterBoundedRetriesNamingTheTable) {
    fs::remove(dataDir() / "assets" / "DataTable" / "ConfigAI.json");
    int calls = 0;
    std::string failure;
    Manager().Init([&] { ++calls; }, [&](const std::string& why) { failure = why; });
    // The spare ten frames leave room for the two tables that load before ConfigAI, so the
    // attempts on it are used up by the end.
    Step(ConfigDataManager::kMaxAttempts + 10);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(failure.find("DataTable/ConfigAI.json"), std::string::npos) << failure;
    EXPECT_EQ(ConfigDataManager::FailureMessage(), failure);
    EXPECT_TRUE(logs().Contains("DataTable/ConfigAI.json", "attempts"));
    EXPECT_FALSE(ConfigDataManager::configGameMode);  // later tables are not tried
}

TEST_F(ConfigLoading, AnAssetThatIsNotATableCountsAsNotLoaded) {
    // Valid JSON without a records array, so the refusal comes from the table's shape and not from
    // parsing.
    std::ofstream(dataDir() / "assets" / "DataTable" / "ConfigGameMode.json")
        << R"({"primaryKeyName": "id", "rows": []})";
    std::string reason;
    // Index 3 is the game mode table, counting from the battle map at 0.
    EXPECT_FALSE(ConfigDataManager::LoadTable(3, &reason));
    EXPECT_FALSE(ConfigDataManager::configGameMode);
    EXPECT_NE(reason.find("not a table"), std::string::npos);
    EXPECT_TRUE(logs().Contains("DataTable/ConfigGameMode.json", "records"));
}
