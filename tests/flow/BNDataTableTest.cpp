/*
 * Checks the configuration tables from two sides: finding rows by primary key, and loading rows
 * from JSON. The search tests fill the records by hand and set primaryKeyName, which selects the
 * field that keys are compared with. The loading tests open a log capture first, run FromJson,
 * then compare both the resulting row and the logged text. A bad field or row costs only a default
 * and a log entry while the table still loads; a bad table header makes FromJson return false.
 * Each test builds its own tables, so their order does not matter.
 */
#include "flow/ConfigTables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A stage table whose ids are the given keys; each record's name is its position, so results
// show which records came back and in what order.
ConfigBattleMap TableWithKeys(const std::vector<int>& keys) {
    // The keys are stored as given, without sorting, so callers must list them in ascending order
    // for the binary search to work.
    ConfigBattleMap table;
    table.primaryKeyName = "id";
    for (size_t i = 0; i < keys.size(); ++i) table.records.push_back({keys[i], std::to_string(i), ""});
    return table;
}

// A missing result and an empty list both come out as an empty vector, so a test that must tell
// them apart has to check has_value() itself.
std::vector<std::string> Positions(const std::optional<std::vector<const ConfigBattleMapRecord*>>& found) {
    std::vector<std::string> names;
    if (found) {
        for (const auto* record : *found) names.push_back(record->name);
    }
    return names;
}

// Returns the message of the exception BinarySearch throws, or an empty string if it accepts the
// arguments. The search result itself is dropped.
std::string ErrorOf(const ConfigBattleMap& table, int index, int length, const TableKey& value) {
    try {
        table.BinarySearch(index, length, value);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BNDataTable, GetRecordReturnsTheEarlierOfTwoEqualKeys) {
    ConfigBattleMap table = TableWithKeys({4, 7, 7, 9});
    ASSERT_NE(table.GetRecord(7), nullptr);
    // Names are positions, so "1" is the first of the two 7s; "2" would mean the later duplicate
    // came back.
    EXPECT_EQ(table.GetRecord(7)->name, "1");
    EXPECT_EQ(table.GetRecord(8), nullptr);
}

// The order follows from where the binary search lands: matches below the hit are collected
// walking down, then the hit and those above it walking up. Another way of choosing the midpoint
// would therefore change the order of duplicates, even with the same records found.
TEST(BNDataTable, GetRecordsListsMatchesBeforeTheHitNearestFirstThenTheRest) {
    struct Case {
        std::vector<int> keys;
        int value;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{1, 2, 2, 2, 3}, 2, {"1", "2", "3"}},       // hit at 2: position 1, then 2, 3
        {{2, 2, 2, 2, 5}, 2, {"1", "0", "2", "3"}},  // hit at 2: 1, 0 descending, then 2, 3
        {{1, 3, 5}, 5, {"2"}},
        {{1, 3, 5}, 4, {}},
        {{}, 1, {}},
    };
    for (const auto& c : cases) {
        ConfigBattleMap table = TableWithKeys(c.keys);
        EXPECT_EQ(Positions(table.GetRecords(c.value)), c.expected) << "value " << c.value;
    }
    // Positions hides the difference, so this checks that no match gives an empty optional and not
    // an empty list.
    EXPECT_FALSE(TableWithKeys({1, 3, 5}).GetRecords(4).has_value());
}

// The complement keeps a miss negative even when the insertion point is 0, so it cannot be
// confused with a hit at position 0. For key 4 in {1, 3, 5} the insertion point is 2, and ~2 is
// -3.
TEST(BNDataTable, BinarySearchForAMissingKeyGivesTheComplementOfItsInsertionPoint) {
    ConfigBattleMap table = TableWithKeys({1, 3, 5});
    EXPECT_EQ(table.BinarySearch(0, 3, TableKey{int64_t{4}}), -3);
    EXPECT_EQ(table.BinarySearch(0, 3, TableKey{int64_t{0}}), ~0);
    EXPECT_EQ(table.BinarySearch(0, 3, TableKey{int64_t{9}}), ~3);
    // Key 1 does exist at position 0, but the range starts at 1, so the search reports a miss with
    // insertion point 1.
    EXPECT_EQ(table.BinarySearch(1, 2, TableKey{int64_t{1}}), ~1);  // only [1, 3) is searched
    EXPECT_EQ(table.BinarySearch(0, 3, TableKey{int64_t{3}}), 1);
}

TEST(BNDataTable, BinarySearchArgumentErrorsCarryTheirMessages) {
    ConfigBattleMap table = TableWithKeys({1, 3, 5});
    const TableKey one{int64_t{1}};
    EXPECT_EQ(ErrorOf(table, -1, 2, one), "index is less than the lower bound of array.");
    EXPECT_EQ(ErrorOf(table, 0, -1, one), "Value has to be >= 0.");
    // Index 2 plus length 2 is 4, one past the three records.
    EXPECT_EQ(ErrorOf(table, 2, 2, one), "index and length do not specify a valid range in array.");
    EXPECT_EQ(ErrorOf(table, 0, 3, TableKey{std::string("x")}), "Comparing threw an exception.");
    EXPECT_EQ(ErrorOf(table, 3, 0, one), "");  // an empty range at the end is valid
}

// Unlike BinarySearch, a miss here is plain -1 and carries no insertion point. A length beyond the
// list is cut to its end instead of being an error: 99 still finds key 3 at position 2.
TEST(BNDataTable, NormalSearchStopsAtLengthAndNeverReadsPastTheList) {
    ConfigBattleMap table = TableWithKeys({1, 2, 3});
    EXPECT_EQ(table.NormalSearch(0, 2, TableKey{int64_t{3}}), -1);
    EXPECT_EQ(table.NormalSearch(0, 99, TableKey{int64_t{3}}), 2);
}

// The text "1" is not converted to the number 1. The error that BinarySearch throws for mixed
// kinds does not reach the caller of GetRecord or GetRecords; it ends up in the log and the lookup
// counts as a miss.
TEST(BNDataTable, AKeyOfAnotherKindMatchesNothingAndIsLogged) {
    bx::log::Capture capture;
    ConfigBattleMap table = TableWithKeys({1, 2});
    EXPECT_EQ(table.GetRecord(TableKey{std::string("1")}), nullptr);
    EXPECT_FALSE(table.GetRecords(TableKey{std::string("1")}).has_value());
    EXPECT_TRUE(capture.Contains("Comparing threw an exception."));
}

TEST(BNDataTable, TablesKeyedByAStringFindByName) {
    ConfigFighter fighters;
    fighters.primaryKeyName = "name";
    fighters.records.resize(2);
    fighters.records[0].name = "DARO";
    fighters.records[1].name = "SARN";
    ASSERT_NE(fighters.GetRecord(TableKey{std::string("SARN")}), nullptr);
    // Comparing addresses shows that the result points into records and is no copy, so it is valid
    // only while that vector is not reallocated.
    EXPECT_EQ(fighters.GetRecord(TableKey{std::string("SARN")}), &fighters.records[1]);
}

TEST(ConfigAI, GetAiLevelListsThatDifficultyInTableOrderOrNothing) {
    ConfigAI table;
    table.primaryKeyName = "id";
    // Difficulty 0 sits at ids 1 and 3 with another row between them, so the lookup has to filter
    // the whole table rather than take one run of neighbours.
    for (auto [id, difficult] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 0}, {4, 2}}) {
        ConfigAIRecord record;
        record.id = id;
        record.diffcult = difficult;
        table.records.push_back(record);
    }
    auto easy = table.GetAiLevel(0);
    ASSERT_EQ(easy.size(), 2u);
    EXPECT_EQ(easy[0]->id, 1);
    EXPECT_EQ(easy[1]->id, 3);
    EXPECT_TRUE(table.GetAiLevel(3).empty());
}

TEST(ConfigFighterRecord, GetLevelDataSplitsAtEveryComma) {
    ConfigFighterRecord record;
    record.level_data = "DARO_LV1";
    EXPECT_EQ(record.GetLevelData(), std::vector<std::string>{"DARO_LV1"});
    // The empty piece between two commas is kept, so later names hold their positions.
    record.level_data = "A,B,,C";
    EXPECT_EQ(record.GetLevelData(), (std::vector<std::string>{"A", "B", "", "C"}));
}

TEST(ConfigGameModeRecord, GetGameDifficultIsItsDifficulty) {
    ConfigGameModeRecord record;
    record.difficult = 3;
    EXPECT_EQ(record.GetGameDifficult(), GameDifficult::HELL);
}

// FromJson succeeds although all three rows have something wrong. Row 0 names a valid currency but
// its price is text, so the currency is replaced as well; row 1 is no object and becomes a default
// record; row 2 has a currency name that is not accepted.
TEST(BNDataTable, AMistypedFieldIsLoggedWithFileAndFieldAndGetsASafeDefault) {
    bx::log::Capture capture;
    ConfigFighter table;
    const auto json = Orvelkit::Json::parse(R"({"primaryKeyName": "name", "records": [
        {"name": "A", "unlock_price": "lots", "price_type": "DIAMOND"},
        7,
        {"name": "C", "price_type": "GOLD", "Trial": 1}]})");
    ASSERT_TRUE(table.FromJson(json, "DataTable/ConfigFighter.json"));
    ASSERT_EQ(table.records.size(), 3u);  // the broken row keeps its place: indexes do not move
    // A price not all there makes the fighter not for sale, never free.
    EXPECT_EQ(table.records[0].price_type, CurrencyType::COMMING_SOON);
    EXPECT_EQ(table.records[2].name, "C");
    EXPECT_EQ(table.records[2].price_type, CurrencyType::COMMING_SOON);
    EXPECT_TRUE(capture.Contains("DataTable/ConfigFighter.json", "records[0].unlock_price"));
    EXPECT_TRUE(capture.Contains("DataTable/ConfigFighter.json", "records[1]"));
    EXPECT_TRUE(capture.Contains("DataTable/ConfigFighter.json", "records[2].price_type"));
    EXPECT_TRUE(capture.Contains("DataTable/ConfigFighter.json", "records[2].Trial"));
}

// One row of a table from its JSON text; what was logged stays in capture.
template <class Table>
auto LoadRow(const char* key, const std::string& row) {
    // The table is local, so the record is returned by value. The row text is pasted in unescaped
    // and must be a valid JSON object. EXPECT_TRUE is used because ASSERT_TRUE needs a function
    // returning void; if nothing loaded, at(0) throws instead of reading past the end.
    Table table;
    const auto json = Orvelkit::Json::parse(R"({"primaryKeyName": ")" + std::string(key) +
                                            R"(", "records": [)" + row + "]}");
    EXPECT_TRUE(table.FromJson(json, "DataTable/Test.json"));
    return table.records.at(0);
}

TEST(ConfigFighterRecord, AMissingRequiredFieldIsLoggedWithFileRowAndFieldAndTheFighterIsNeverFree) {
    struct Case {
        const char* row;
        const char* missing;  // the field named in the log; null: nothing logged
        CurrencyType price;
    };
    // A missing name, price or currency takes the fighter off sale, while a missing level_data
    // leaves the currency alone. The last row shows that a price of 0 is accepted without a log
    // entry when it is written out.
    const Case cases[] = {
        {R"({"name":"KUMBO","level_data":"KUMBO_LV1","unlock_price":0})", "price_type",
         CurrencyType::COMMING_SOON},
        {R"({"name":"KUMBO","level_data":"KUMBO_LV1","price_type":"ZENIE"})", "unlock_price",
         CurrencyType::COMMING_SOON},
        {R"({"level_data":"KUMBO_LV1","unlock_price":0,"price_type":"ZENIE"})", "name",
         CurrencyType::COMMING_SOON},
        {R"({"name":"KUMBO","unlock_price":500,"price_type":"ZENIE"})", "level_data", CurrencyType::ZENIE},
        {R"({"name":"KUMBO","level_data":"KUMBO_LV1","unlock_price":0,"price_type":"ZENIE"})", nullptr,
         CurrencyType::ZENIE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A fresh capture for each case keeps one row's messages from satisfying, or spoiling, the
        // check of the next.
        bx::log::Capture capture;
        const ConfigFighterRecord record = LoadRow<ConfigFighter>("name", c.row);
        EXPECT_EQ(record.price_type, c.price);
        if (c.missing) {
            EXPECT_TRUE(capture.Contains("DataTable/Test.json",
                                         std::string("records[0].") + c.missing + "' is missing"));
        } else {
            EXPECT_TRUE(capture.Lines().empty());
        }
    }
}

TEST(ConfigTables, MissingRequiredFieldsOfTheOtherTablesAreLoggedAndGetSafeDefaults) {
    bx::log::Capture capture;
    const auto task = LoadRow<ConfigDailyMission>("id", R"({"id":4,"target":3,"reward":300})");
    // The row does give a reward of 300; without its type the amount is dropped to 0.
    EXPECT_EQ(task.reward, 0) << "a task without its reward type pays nothing";
    EXPECT_TRUE(capture.Contains("records[0].reward_type' is missing", "pays nothing"));

    const auto ai = LoadRow<ConfigAI>("id", R"({"id":2})");
    // GetAiLevel picks rows by equal difficulty, so -1 keeps this one out of levels 0 and up.
    EXPECT_EQ(ai.diffcult, -1) << "a record without its difficulty is never chosen";
    EXPECT_TRUE(capture.Contains("records[0].diffcult' is missing"));
    EXPECT_TRUE(capture.Contains("records[0].melee_rate' is missing"));

    const auto stage = LoadRow<ConfigBattleMap>("id", R"({"id":1,"name":"Wastes"})");
    EXPECT_TRUE(stage.template_name.empty());
    EXPECT_TRUE(capture.Contains("records[0].template_name' is missing"));

    const auto mode =
        LoadRow<ConfigGameMode>("id", R"({"id":0,"name":"Arcade","limit_time":99,"difficult":0})");
    EXPECT_EQ(mode.reward, 0);
    // The quote after the field name matters: the earlier message about reward_type does not
    // contain this text, though both share one capture.
    EXPECT_TRUE(capture.Contains("records[0].reward' is missing", "pays nothing"));
}

TEST(BNDataTable, AnAssetThatIsNotATableIsRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The last case has no rows, so the key name is checked against the fields the record type
    // knows, not against the data.
    const Case cases[] = {
        {R"([1, 2])", "not a table"},
        {R"({"records": []})", "primaryKeyName"},
        {R"({"primaryKeyName": "id", "records": {}})", "records"},
        {R"({"primaryKeyName": "colour", "records": []})", "colour"},
    };
    for (const auto& c : cases) {
        bx::log::Capture capture;
        ConfigBattleMap table;
        EXPECT_FALSE(table.FromJson(Orvelkit::Json::parse(c.json), "DataTable/ConfigBattleMap.json"))
            << c.json;
        EXPECT_TRUE(capture.Contains("DataTable/ConfigBattleMap.json", c.field)) << c.json;
    }
}
