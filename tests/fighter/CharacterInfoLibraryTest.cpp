// Power-level records: bases merged through "extends", every field validated on load.
#include "fighter/data/CharacterInfoLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "platform/log/Log.h"
#include "support/WorldFixture.h"

namespace {

using bx::Json;

// A throw-away assets folder holding the records a test writes.
class RecordFiles : public bx::test::IsolatedTest {
protected:
    // The base SetUp runs before the root moves to the temporary folder. From then on Load and
    // ResolveExtends look up "CharacterInfo/..." among the files the test wrote, not among the
    // shipped assets.
    void SetUp() override {
        IsolatedTest::SetUp();
        bx::Resources::SetRoot(dir_.path());
    }
    // path like "CharacterInfo/Base/Top"; text is the file's JSON.
    void Write(const std::string& path, const std::string& text) {
        // Callers pass the path without an extension, the same form that "extends" uses. Parent
        // folders are created first because an ofstream does not make them and would fail to open.
        // The stream is a temporary, so the file is closed at the end of its statement and
        // complete before the record is loaded.
        const auto file = dir_.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    bx::test::TempDir dir_;
    bx::log::Capture logs_;
};

// The three JSON texts are the record before the merge, what is laid over it, and the whole
// result, so a key lost or left over fails the case too.
struct MergeCase {
    const char* name;
    const char* base;
    const char* overlay;
    const char* expected;
};

TEST(CharacterInfoMerge, ObjectsMergeKeyByKeyWhileArraysAndValuesReplace) {
    const MergeCase cases[] = {
        {"nested object keeps keys it does not override", R"({"d":{"waitTime":0.2,"kiCost":10}})",
         R"({"d":{"kiCost":15}})", R"({"d":{"waitTime":0.2,"kiCost":15}})"},
        {"deep objects merge at every level", R"({"u":{"p":{"template":"A","timeCreate":1}}})",
         R"({"u":{"p":{"timeCreate":2}}})", R"({"u":{"p":{"template":"A","timeCreate":2}}})"},
        {"array replaces whole, not by index", R"({"l":[{"a":1},{"a":2},{"a":3}]})", R"({"l":[{"b":4}]})",
         R"({"l":[{"b":4}]})"},
        {"value replaces object", R"({"a":{"x":1}})", R"({"a":5})", R"({"a":5})"},
        {"object replaces value", R"({"a":5})", R"({"a":{"x":1}})", R"({"a":{"x":1}})"},
        {"new keys are added", R"({"a":1})", R"({"b":2})", R"({"a":1,"b":2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json base = Json::parse(c.base);
        // The merge changes its first argument in place and the overlay wins. With kiCost 10 and
        // waitTime 0.2 in the base and kiCost 15 in the overlay, kiCost becomes 15 and waitTime
        // stays 0.2.
        CharacterInfoLibrary::MergeInto(base, Json::parse(c.overlay));
        EXPECT_EQ(base, Json::parse(c.expected)) << base.dump();
    }
}

struct ExtendsCase {
    const char* name;
    std::map<std::string, std::string> files;  // path -> JSON
    const char* expected;                      // resolved "CharacterInfo/Leaf"
    const char* logged;                        // fragment of the error, or null for none
};

// Every expected record lacks the "extends" key: resolving consumes it, even when its value is
// unusable. A broken link costs only what the base would have given; the leaf's own fields
// survive.
TEST_F(RecordFiles, ExtendsResolvesChainsAndLogsEveryBrokenLink) {
    const ExtendsCase cases[] = {
        {"a chain of bases, nearest wins",
         {{"CharacterInfo/Base/Top",
           R"({"maxHP":1200,"def":3,"dashStateData":{"waitTime":0.2,"kiCost":10}})"},
          {"CharacterInfo/Base/Mid", R"({"extends":"CharacterInfo/Base/Top","def":7})"},
          {"CharacterInfo/Leaf", R"({"extends":"CharacterInfo/Base/Mid","dashStateData":{"kiCost":15}})"}},
         R"({"maxHP":1200,"def":7,"dashStateData":{"waitTime":0.2,"kiCost":15}})",
         nullptr},
        {"missing base is logged and the record keeps its own fields",
         {{"CharacterInfo/Leaf", R"({"extends":"CharacterInfo/Base/Nope","def":2})"}},
         R"({"def":2})",
         "base record 'CharacterInfo/Base/Nope', which does not exist"},
        {"a loop of two records is cut where it closes",
         {{"CharacterInfo/Other", R"({"extends":"CharacterInfo/Leaf","def":1,"maxHP":900})"},
          {"CharacterInfo/Leaf", R"({"extends":"CharacterInfo/Other","def":2})"}},
         R"({"def":2,"maxHP":900})",
         "cycle CharacterInfo/Leaf -> CharacterInfo/Other -> CharacterInfo/Leaf"},
        {"a record extending itself is a cycle",
         {{"CharacterInfo/Leaf", R"({"extends":"CharacterInfo/Leaf","def":2})"}},
         R"({"def":2})",
         "cycle"},
        {"a path outside the records is refused",
         {{"CharacterInfo/Leaf", R"({"extends":"CharacterInfo/../DataTable/ConfigFighter","def":2})"}},
         R"({"def":2})",
         "not a record under CharacterInfo/"},
        {"extends must be a path",
         {{"CharacterInfo/Leaf", R"({"extends":5,"def":2})"}},
         R"({"def":2})",
         "field 'extends' should be a record path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bx::Resources::SetRoot(dir_.path());  // also clears the parsed-file cache between cases
        // Every case writes its own CharacterInfo/Leaf, and a base left from an earlier case could
        // satisfy a link that should be broken, so the folder starts empty each time.
        std::filesystem::remove_all(dir_.path() / "CharacterInfo");
        for (const auto& [path, text] : c.files) Write(path, text);
        logs_.Clear();
        // In the loop of two, Leaf (def 2) extends Other (def 1, maxHP 900), which points back to
        // Leaf. The second visit to Leaf is dropped, Other is merged beneath Leaf, and the result
        // is def 2 with maxHP 900.
        auto resolved = CharacterInfoLibrary::ResolveExtends("CharacterInfo/Leaf");
        ASSERT_TRUE(resolved);
        EXPECT_EQ(*resolved, Json::parse(c.expected)) << resolved->dump();
        if (c.logged) {
            EXPECT_TRUE(logs_.Contains("CharacterInfo/", c.logged)) << c.logged;
        } else {
            EXPECT_EQ(logs_.Count("error"), 0u);
        }
    }
}

TEST_F(RecordFiles, ChainDeeperThanTheLimitStopsAndIsLogged) {
    // Three links past the limit, so the chain is certain to be cut before its end. With a limit
    // of 8 this makes B0 to B10, each extending the next, and B11 as the far end.
    const int depth = CharacterInfoLibrary::kMaxExtendsDepth + 3;
    for (int i = 0; i < depth; ++i) {
        // The raw strings are joined around the numbers; for i = 0 the text is
        // {"extends":"CharacterInfo/B1","def":0}. Each record sets def to its own number, so the
        // resolved value tells which record won.
        Write("CharacterInfo/B" + std::to_string(i), R"({"extends":"CharacterInfo/B)" +
                                                         std::to_string(i + 1) + R"(","def":)" +
                                                         std::to_string(i) + "}");
    }
    Write("CharacterInfo/B" + std::to_string(depth), R"({"maxHP":777})");
    auto resolved = CharacterInfoLibrary::ResolveExtends("CharacterInfo/B0");
    ASSERT_TRUE(resolved);
    EXPECT_EQ((*resolved)["def"], 0);
    EXPECT_FALSE(resolved->contains("maxHP"));  // the far end was never reached
    // The 8 is written out here while the chain length follows kMaxExtendsDepth, so a new limit
    // that reaches the message needs this text changed as well.
    EXPECT_TRUE(logs_.Contains("deeper than 8 bases"));
}

// One record carries many mistakes at once, which shows that loading goes on after a bad field and
// reports each by its full path, with the element number inside arrays.
TEST_F(RecordFiles, WrongTypedFieldsNameTheFileAndTheFieldAndKeepDefaults) {
    Write("CharacterInfo/Bad", R"({
        "maxHP": "lots",
        "moveSpd": [1],
        "kiColor": "red",
        "dashStateData": {"kiCost": "cheap", "waitTime": 0.3},
        "normalMoveData": {"projectile": {"offset": "front"}},
        "atkData": [{"endTime": true}, 7, {}, {}],
        "hitDataList": [{"index": "NOPE", "dame": 1.5}],
        "soundData": [{"soundIndex": 99}],
        "ultimateMoveS2Data": {"numProjectile": 1},
        "comboAttackList": [1, 2],
        "speed": 3
    })");
    const CharacterInfo* info = CharacterInfoLibrary::Load("Bad");
    ASSERT_TRUE(info);
    // Most entries are just the quoted path. The one for atkData[1] includes the rest of the
    // message because the element itself is the wrong type, not a field inside it.
    const char* fields[] = {"'maxHP'",
                            "'moveSpd'",
                            "'kiColor'",
                            "'dashStateData.kiCost'",
                            "'normalMoveData.projectile.offset'",
                            "'atkData[0].endTime'",
                            "'atkData[1]' should be an object",
                            "'hitDataList[0].index'",
                            "'hitDataList[0].dame'",
                            "'soundData[0].soundIndex'",
                            "'ultimateMoveS2Data.numProjectile'",
                            "'comboAttackList'"};
    for (const char* field : fields) {
        EXPECT_TRUE(logs_.Contains("CharacterInfo/Bad: field ", field)) << field;
    }
    // An unknown key is only a warning, unlike a known field with a bad value, and it names the
    // key.
    EXPECT_TRUE(logs_.Contains("warn", "'speed' is not a field"));

    const CharacterInfo defaults;
    EXPECT_EQ(info->maxHP, defaults.maxHP);
    EXPECT_EQ(info->moveSpd, defaults.moveSpd);
    EXPECT_EQ(info->kiColor, defaults.kiColor);
    EXPECT_EQ(info->dashStateData.kiCost, 0);
    EXPECT_FLOAT_EQ(info->dashStateData.waitTime, 0.3f);  // the good field beside it is kept
    // The value 1 has the right type but is below the minimum of 2, so it is treated like a wrong
    // type and the default of 2 stays.
    EXPECT_EQ(info->ultimateMoveS2Data.numProjectile, 2);
    // The 7 at position 1 still takes up its place as a default entry. Dropping it would shift the
    // later combo steps down by one.
    ASSERT_EQ(info->atkData.size(), 4u);
    EXPECT_EQ(info->atkData[0].endTime, 0);
    EXPECT_EQ(info->hitDataList.front().index, HitDataIndexName::NONE);
}

TEST_F(RecordFiles, EnumerationsReadNamesAndNumbers) {
    Write("CharacterInfo/Enums", R"({"hitDataList": [
        {"index": "COUNTER_ATK", "hitType": "Broken", "hitDirection": "None", "hitSound": "HIT_5"},
        {"index": 4, "hitType": 1, "hitDirection": 1, "hitSound": 18}]})");
    const CharacterInfo* info = CharacterInfoLibrary::Load("Enums");
    // At least two, not exactly two: loading adds default records for required hits that the file
    // leaves out, after the ones it lists.
    ASSERT_GE(info->hitDataList.size(), 2u);
    const HitData& named = info->hitDataList[0];
    EXPECT_EQ(named.index, HitDataIndexName::COUNTER_ATK);
    EXPECT_EQ(named.hitType, HitType::Broken);
    EXPECT_EQ(named.hitDirection, HitDirection::None);
    EXPECT_EQ(named.hitSound, SoundIndex::HIT_5);
    // The numbers are the enumerators' values: 4 reads as ATK_COMBO_4, 1 as Hard and as Vertical,
    // 18 as GROUND_SMASH. Renumbering an enumeration would change the meaning of records written
    // this way.
    const HitData& numbered = info->hitDataList[1];
    EXPECT_EQ(numbered.index, HitDataIndexName::ATK_COMBO_4);
    EXPECT_EQ(numbered.hitType, HitType::Hard);
    EXPECT_EQ(numbered.hitDirection, HitDirection::Vertical);
    EXPECT_EQ(numbered.hitSound, SoundIndex::GROUND_SMASH);
}

TEST_F(RecordFiles, MissingRecordIsLoggedAndAPlayableStandInIsCachedInItsPlace) {
    const CharacterInfo* info = CharacterInfoLibrary::Load("NOBODY_LV1");
    ASSERT_TRUE(info);
    EXPECT_TRUE(logs_.Contains("CharacterInfo/NOBODY_LV1", "not found"));
    EXPECT_EQ(info->fighterName, "NOBODY_LV1");
    EXPECT_EQ(info->atkData.size(), 4u);
    EXPECT_EQ(info->comboAttackList.size(), 4u);
    for (auto index :
         {HitDataIndexName::ATK_COMBO_1, HitDataIndexName::DASH_ATK, HitDataIndexName::ULTIMATE_MOVE_LOSE}) {
        EXPECT_TRUE(std::any_of(info->hitDataList.begin(), info->hitDataList.end(),
                                [&](const HitData& h) { return h.index == index; }));
    }
    logs_.Clear();
    // Comparing pointers shows that the second request gets the cached object, and the cleared log
    // shows that the missing file is not reported again.
    EXPECT_EQ(CharacterInfoLibrary::Load("NOBODY_LV1"), info);  // once per run, not per request
    EXPECT_EQ(logs_.Count("error"), 0u);
}

TEST_F(RecordFiles, NumberBeyondTheRangeOfADoubleIsLoggedAndTheStandInIsUsed) {
    Write("CharacterInfo/Huge", R"({"maxHP": 1e400})");
    const CharacterInfo* info = CharacterInfoLibrary::Load("Huge");
    ASSERT_TRUE(info);
    EXPECT_TRUE(logs_.Contains("Huge.json is not valid JSON", "1e400"));
    EXPECT_EQ(info->maxHP, CharacterInfoLibrary::Fallback("Huge").maxHP);
}

TEST_F(RecordFiles, RecordWithoutAHitTheStatesSelectGetsADefaultOneAndAnError) {
    Write("CharacterInfo/Short", R"({"hitDataList": [{"index": "ATK_COMBO_1", "dame": 33}]})");
    const CharacterInfo* info = CharacterInfoLibrary::Load("Short");
    EXPECT_TRUE(logs_.Contains("CharacterInfo/Short: field 'hitDataList' has no record for ", "DASH_ATK"));
    EXPECT_EQ(logs_.Count("has no record for"), 1u);  // one line for all of them
    // The written record keeps its damage and its first place; the defaults are added behind it.
    EXPECT_EQ(info->hitDataList.front().dame, 33);
    const auto dash = std::find_if(info->hitDataList.begin(), info->hitDataList.end(),
                                   [](const HitData& h) { return h.index == HitDataIndexName::DASH_ATK; });
    EXPECT_NE(dash, info->hitDataList.end());
}

TEST_F(RecordFiles, UnsafeRecordNameIsRefusedWithoutTouchingTheDisk) {
    const CharacterInfo* info = CharacterInfoLibrary::Load("../DataTable/ConfigFighter");
    // A refused name still yields a record, not null, just as a missing file does.
    ASSERT_TRUE(info);
    EXPECT_TRUE(logs_.Contains("not a valid power-level record name"));
    EXPECT_FALSE(CharacterInfoLibrary::Exists("../DataTable/ConfigFighter"));
}

// A barrage spreads its shots over numProjectile - 1 intervals and a ring divides the circle and
// the hit by numProjectile: fewer than 2 is refused when the record loads.
TEST_F(RecordFiles, BarrageAndRingCountsBelowTwoAreRefusedWithTheFileAndTheField) {
    struct Case {
        const char* record;
        int32_t count;
        bool refused;
    };
    // Both sides of the limit are tried: 1 is the largest refused count and 2 the smallest
    // accepted, with zero and a negative count further out.
    for (const Case c : {Case{"ultimateMoveS2Data", 0, true}, Case{"ultimateMoveS2Data", 1, true},
                         Case{"ultimateMoveS2Data", 2, false}, Case{"ultimateMoveS3Data", -3, true},
                         Case{"ultimateMoveS3Data", 0, true}, Case{"ultimateMoveS3Data", 1, true},
                         Case{"ultimateMoveS3Data", 2, false}}) {
        SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.count));
        // Records are cached by name, so each case needs its own. With a shared name, the second
        // case would get the first one's record and log nothing.
        const std::string name = std::string("Count_") + c.record + std::to_string(c.count);
        Write("CharacterInfo/" + name,
              "{\"" + std::string(c.record) + "\": {\"numProjectile\": " + std::to_string(c.count) + "}}");
        logs_.Clear();
        const CharacterInfo* info = CharacterInfoLibrary::Load(name);
        ASSERT_TRUE(info);
        const bool s2 = std::string(c.record) == "ultimateMoveS2Data";
        const int32_t loaded =
            s2 ? info->ultimateMoveS2Data.numProjectile : info->ultimateMoveS3Data.numProjectile;
        // The fallback is read from a default-constructed struct, so a changed default needs no
        // edit here, though it must still pass the check for at least 2 below.
        const int32_t fallback = s2 ? UltimateMoveS2Data{}.numProjectile : UltimateMoveS3Data{}.numProjectile;
        EXPECT_EQ(loaded, c.refused ? fallback : c.count);
        EXPECT_GE(loaded, 2);
        // Compared with the flag in both directions: a refused count must name the file and field,
        // and an accepted one must not be reported.
        EXPECT_EQ(logs_.Contains("CharacterInfo/" + name + ": field '" + c.record + ".numProjectile'"),
                  c.refused);
    }
}

}  // namespace
