/*
 * Builds stages and checks the bounds, camera settings and spawn points that MapInfo reports for
 * them. The first tests feed it small JSON documents made by FromJson, either the valid field set
 * from Complete() or a copy with one field changed, to see values read, moved with the stage, or
 * replaced by defaults with a logged message. The later ones load the real stage table and compare
 * each template's camera with its play area, then ask the generator script whether its output is
 * current.
 */
#include "match/MapInfo.h"

#include <cmath>
#include <set>
#include <string>

#include "flow/ConfigDataManager.h"
#include "match/MatchFixture.h"
#include "platform/core/World.h"
#include "support/GeneratorCheck.h"

namespace match_test {
namespace {

class MapInfoTest : public MatchFixture {
protected:
    // Wraps the given MapInfo fields in a stage with two spawn children, whose names must match
    // the ones in Complete(). The file argument loads nothing here; it is the name that log
    // messages are expected to carry. Gives null when the object cannot be built.
    MapInfo* FromJson(const bx::Json& info, const char* file = "Map/Test") {
        bx::Json doc = {{"name", "Test"},
                        {"tag", "MAP"},
                        {"components", bx::Json::array({info})},
                        {"children", bx::Json::array({{{"name", "P1_SPAWN"}, {"position", {-40, 14}}},
                                                      {{"name", "P2_SPAWN"}, {"position", {40, 14}}}})}};
        bx::GameObject* o = bx::Templates::InstantiateJson(world(), doc, file);
        return o ? o->GetComponent<MapInfo>() : nullptr;
    }
    // A valid set of fields in which no two numbers are equal, so a value read from the wrong key
    // shows up. It returns a new object on each call, which lets a test change its own copy.
    static bx::Json Complete() {
        return {{"type", "MapInfo"},
                {"left", -200},
                {"right", 250},
                {"sky", 180},
                {"ground", 5},
                {"p1SpawmPoint", "P1_SPAWN"},
                {"p2SpawmPoint", "P2_SPAWN"},
                {"cameraType", "PERSPECTIVE"},
                {"cameraStartPoint", {10, 50, -150}},
                {"zoomOutFov", 62},
                {"zoomInFov", 41},
                {"cameraDepth", 150},
                {"zoomInOrthographicSize", 70},
                {"zoomOutOrthographicSize", 95},
                {"cameraLimitTop", 240},
                {"cameraLimitBottom", -15},
                {"cameraLimitLeft", -260},
                {"cameraLimitRight", 310}};
    }
};

TEST_F(MapInfoTest, EveryValueComesFromTheTemplate) {
    MapInfo* map = FromJson(Complete());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
    StageBounds b = map->stageBounds();
    EXPECT_FLOAT_EQ(b.left, -200);
    EXPECT_FLOAT_EQ(b.right, 250);
    EXPECT_FLOAT_EQ(b.sky, 180);
    EXPECT_FLOAT_EQ(b.ground, 5);
    CameraStageSettings c = map->cameraSettings();
    EXPECT_EQ(c.cameraType, CAMERA_TYPE::PERSPECTIVE);
    EXPECT_EQ(c.cameraStartPoint, (bx::Vec3{10, 50, -150}));
    EXPECT_FLOAT_EQ(c.zoomOutFov, 62);
    EXPECT_FLOAT_EQ(c.zoomInFov, 41);
    EXPECT_FLOAT_EQ(c.cameraDepth, 150);
    EXPECT_FLOAT_EQ(c.zoomInOrthographicSize, 70);
    EXPECT_FLOAT_EQ(c.zoomOutOrthographicSize, 95);
    EXPECT_FLOAT_EQ(c.cameraLimitTop, 240);
    EXPECT_FLOAT_EQ(c.cameraLimitBottom, -15);
    EXPECT_FLOAT_EQ(c.cameraLimitLeft, -260);
    EXPECT_FLOAT_EQ(c.cameraLimitRight, 310);
    EXPECT_EQ(map->P1SpawnPosition(), (bx::Vec3{-40, 14, 0}));
    EXPECT_EQ(map->P2SpawnPosition(), (bx::Vec3{40, 14, 0}));
}

TEST_F(MapInfoTest, AStageMovedFromTheOriginMovesItsBoundsAndCameraLimitsWithIt) {
    MapInfo* map = FromJson(Complete());
    // Moved after the build, so the results must follow the current position: left -200 + 100 =
    // -100, ground 5 - 10 = -5, right camera limit 310 + 100 = 410, spawn (-40 + 100, 14 - 10) =
    // (60, 4).
    map->gameObject().SetPosition({100, -10, 0});
    EXPECT_FLOAT_EQ(map->stageBounds().left, -100);
    EXPECT_FLOAT_EQ(map->stageBounds().ground, -5);
    EXPECT_FLOAT_EQ(map->cameraSettings().cameraLimitRight, 410);
    EXPECT_EQ(map->P1SpawnPosition(), (bx::Vec3{60, 4, 0}));
}

// One way to spoil a field of Complete(). The message is the text expected right after the key and
// a colon, as in "sky: missing".
struct BadField {
    const char* key;
    bx::Json value;  // null: the field is left out
    const char* message;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// class beside the one that MapInfoTest already has.
class MapInfoBadField : public MapInfoTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(MapInfoBadField, IsLoggedWithTheFileAndTheFieldAndAPlayableDefaultIsUsed) {
    const BadField& c = GetParam();
    bx::Json info = Complete();
    if (c.value.is_null())
        info.erase(c.key);
    else
        info[c.key] = c.value;
    MapInfo* map = FromJson(info, "Map/Broken");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logs().Contains("Map/Broken", std::string(c.key) + ": " + c.message)) << ErrorLines();
    // The checks ask only for usable order and sign, not for particular defaults, so a default can
    // change as long as a stage built with it stays playable.
    StageBounds b = map->stageBounds();
    EXPECT_LT(b.left, b.right);
    EXPECT_LT(b.ground, b.sky);
    CameraStageSettings s = map->cameraSettings();
    EXPECT_LT(s.cameraLimitLeft, s.cameraLimitRight);
    EXPECT_LT(s.cameraLimitBottom, s.cameraLimitTop);
    EXPECT_GT(s.zoomInOrthographicSize, 0);
    EXPECT_GT(s.zoomInFov, 0);
    EXPECT_GT(s.cameraDepth, 0);
}

// Each row breaks one rule against the valid fields around it: left 400 is beyond right 250, and
// cameraLimitBottom 900 is above cameraLimitTop 240.
INSTANTIATE_TEST_SUITE_P(
    Fields, MapInfoBadField,
    ::testing::Values(BadField{"sky", nullptr, "missing"}, BadField{"cameraLimitTop", nullptr, "missing"},
                      BadField{"left", 400, "must be below 'right'"},
                      BadField{"cameraLimitBottom", 900, "must be below 'cameraLimitTop'"},
                      BadField{"zoomInOrthographicSize", 0, "must be above 0"},
                      BadField{"zoomInFov", 200, "must be between 0 and 180"},
                      BadField{"cameraDepth", -5, "must be above 0"},
                      BadField{"cameraType", "SIDEWAYS", "'SIDEWAYS' is not one of the allowed names"},
                      BadField{"ground", "low", "expected"}));

TEST_F(MapInfoTest, AMissingSpawnPointIsLoggedAndTheFighterStartsBesideTheCentre) {
    bx::Json info = Complete();
    info["p2SpawmPoint"] = "NOWHERE";
    MapInfo* map = FromJson(info, "Map/NoSpawn");
    EXPECT_TRUE(logs().Contains("Map/NoSpawn", "p2SpawmPoint: no child 'NOWHERE'"));
    // The fallback must lie right of the centre, inside the right wall at 250 and above the floor
    // at 5, so the second fighter still starts on its own side.
    bx::Vec3 p = map->P2SpawnPosition();
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 250);
    EXPECT_GT(p.y, 5);
}

// Every row of the stage table has its template, and each builds into a playable stage: walls,
// floor and ceiling in order, both spawn points inside, and camera limits that hold the play area
// and the widest view of its camera, so the framing never has to show past them.
TEST_F(MapInfoTest, EveryStageOfTheTableBuildsCleanWithItsSpawnsAndCameraInsideItsLimits) {
    ASSERT_TRUE(ConfigDataManager::LoadTable(0));
    const auto& records = ConfigDataManager::configBattleMap->records;
    EXPECT_EQ(records.size(), 8u);
    std::set<std::string> kinds;
    for (const auto& record : records) {
        const std::string path = "Map/" + record.template_name;
        SCOPED_TRACE(path);
        ASSERT_TRUE(bx::Resources::Exists(path)) << "the stage table names a template that is not there";
        bx::GameObject* stage = bx::Templates::Instantiate(world(), path);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->tag(), "MAP");
        MapInfo* map = stage->GetComponent<MapInfo>();
        ASSERT_NE(map, nullptr);
        const StageBounds b = map->stageBounds();
        EXPECT_LT(b.left, b.right);
        EXPECT_LT(b.ground, b.sky);
        ASSERT_NE(map->p1SpawmPoint, nullptr);
        ASSERT_NE(map->p2SpawmPoint, nullptr);
        for (bx::Vec3 spawn : {map->P1SpawnPosition(), map->P2SpawnPosition()}) {
            EXPECT_GT(spawn.x, b.left);
            EXPECT_LT(spawn.x, b.right);
            // A spawn may stand exactly on the floor, while the walls and the ceiling must not be
            // touched.
            EXPECT_GE(spawn.y, b.ground);
            EXPECT_LT(spawn.y, b.sky);
        }
        EXPECT_LT(map->P1SpawnPosition().x, map->P2SpawnPosition().x);

        const CameraStageSettings c = map->cameraSettings();
        // The limits hold the whole play area.
        EXPECT_LE(c.cameraLimitLeft, b.left);
        EXPECT_GE(c.cameraLimitRight, b.right);
        EXPECT_LE(c.cameraLimitBottom, b.ground);
        EXPECT_GE(c.cameraLimitTop, b.sky);
        // The widest view of the stage's camera fits inside them, and it starts inside them.
        float halfHeight = c.zoomOutOrthographicSize;
        if (c.cameraType == CAMERA_TYPE::PERSPECTIVE) {
            // Half the visible height at distance d is d * tan(fov / 2). With a depth of 150 and a
            // field of view of 62 degrees that is about 90, so the view is about 180 high and, at
            // 16:9, about 320 wide.
            halfHeight = c.cameraDepth * std::tan(c.zoomOutFov * 0.5f * bx::kDegToRad);
            EXPECT_LT(c.zoomInFov, c.zoomOutFov);
            // The drawn view is seen from the start point's depth, the framing from cameraDepth:
            // they must be the same distance, or the framing works out a view that is not drawn.
            EXPECT_FLOAT_EQ(-c.cameraStartPoint.z, c.cameraDepth);
            kinds.insert("perspective");
        } else {
            EXPECT_LT(c.zoomInOrthographicSize, c.zoomOutOrthographicSize);
            EXPECT_LT(c.cameraStartPoint.z, 0);
            kinds.insert("orthographic");
        }
        EXPECT_LE(2 * halfHeight, c.cameraLimitTop - c.cameraLimitBottom);
        EXPECT_LE(2 * halfHeight * 16 / 9, c.cameraLimitRight - c.cameraLimitLeft);
        EXPECT_GT(c.cameraStartPoint.x, c.cameraLimitLeft);
        EXPECT_LT(c.cameraStartPoint.x, c.cameraLimitRight);
        EXPECT_GT(c.cameraStartPoint.y, c.cameraLimitBottom);
        EXPECT_LT(c.cameraStartPoint.y, c.cameraLimitTop);
        // The stage is removed and the world stepped once before the next is built, so the stages
        // are checked one at a time.
        world().Destroy(stage);
        Step(1);
    }
    // The set keeps one entry for each kind however many stages share it, so a size of 2 means
    // both branches above were taken.
    EXPECT_EQ(kinds.size(), 2u) << "both kinds of camera are used";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(MapInfoTest, TheGeneratedStagesAreWhatTheirToolWrites) {
    const auto current = bx::test::GeneratedFilesAreCurrent("gen_stages.py");
    // An empty result means the script could not be run, which skips the test; a result of false
    // means the files differ and fails it.
    if (!current) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(*current) << "assets/Map or assets/Stages is out of date: run tools/gen_stages.py";
}

}  // namespace
}  // namespace match_test
