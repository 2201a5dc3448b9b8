// The stage decoration components, each stepped as the frame loop steps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Drawables.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "skills/stage/Parallax.h"
#include "skills/stage/ParallaxSpr.h"
#include "skills/stage/ScrollTexture.h"
#include "skills/stage/StageComponents.h"
#include "skills/stage/StageObjectMove.h"
#include "skills/stage/UIParallax.h"
#include "support/WorldFixture.h"

namespace {

// One frame of 60 a second. With the speed of 60 that most direct-step tests use, one step moves
// exactly one unit, so the expected positions can be worked out by hand.
constexpr float kDt = 1.0f / 60.0f;

class StageDecoration : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        // The base goes first: it resets the process's shared state and creates the world. The
        // component types are registered after that reset, and Build depends on them, since its
        // templates name components by type string.
        WorldFixture::SetUp();
        bx::RegisterEngineComponents(bx::ComponentRegistry::Shared());
        RegisterStageComponents(bx::ComponentRegistry::Shared());
    }
    // The template comes from doc alone. The file is just the name it goes by, which the log lines
    // then carry, so a test can look for it there.
    bx::GameObject* Build(const bx::Json& doc, const char* file = "Map/Test.json") {
        return bx::Templates::InstantiateJson(world(), doc, file);
    }
};

// ---- StageObjectMove ------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    Direction direction;
    float x;        // local x before the step
    float expectX;  // after one step of 1/60 s at 60 units per second
};

class StageObjectMoveStep : public StageDecoration, public ::testing::WithParamInterface<MoveCase> {};

// Calls the component's Step directly and never steps the world, so exactly one step of kDt lies
// between the set position and the checked one.
TEST_P(StageObjectMoveStep, SlidesUntilTheEndThenJumpsBackToTheStart) {
    const MoveCase& c = GetParam();
    bx::GameObject* cloud = world().CreateObject("Cloud");
    cloud->SetLocalPosition({c.x, 30, 2});
    auto* move = cloud->AddComponent<StageObjectMove>();
    move->moveDirection = c.direction;
    move->moveSpeed = 60;
    // Leftwards from 100 to -100; rightwards from -100 to 100.
    move->startPosition = c.direction == Direction::RIGHT ? -100.0f : 100.0f;
    // The end lies on the side the object travels towards. UP and NONE share the leftward bounds,
    // which does not matter as they are expected not to move.
    move->endPosition = c.direction == Direction::RIGHT ? 100.0f : -100.0f;
    move->Step(kDt);
    EXPECT_NEAR(cloud->localPosition().x, c.expectX, 1e-4f);
    EXPECT_FLOAT_EQ(cloud->localPosition().y, 30);  // only x moves
    EXPECT_FLOAT_EQ(cloud->localPosition().z, 2);
}

// The end is checked against the position before the move. From -99.5 the object is not there yet,
// so it goes a whole unit to -100.5 and would jump only on the next step. At -100 it jumps to 100
// without moving in that step. From -150 it also lands on exactly 100: the distance past the end
// is not carried over.
INSTANTIATE_TEST_SUITE_P(Cases, StageObjectMoveStep,
                         ::testing::Values(MoveCase{"LeftOnTheWay", Direction::LEFT, 0, -1},
                                           MoveCase{"LeftJustBeforeTheEnd", Direction::LEFT, -99.5f, -100.5f},
                                           MoveCase{"LeftAtTheEnd", Direction::LEFT, -100, 100},
                                           MoveCase{"LeftPastTheEnd", Direction::LEFT, -150, 100},
                                           MoveCase{"RightOnTheWay", Direction::RIGHT, 0, 1},
                                           MoveCase{"RightAtTheEnd", Direction::RIGHT, 100, -100},
                                           MoveCase{"UpStaysStill", Direction::UP, 7, 7},
                                           MoveCase{"NoneStaysStill", Direction::NONE, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageDecoration, AMovingObjectFromATemplateTravelsInScaledTime) {
    bx::GameObject* bird = Build({{"name", "Bird"},
                                  {"position", {50, 80}},
                                  {"components",
                                   {{{"type", "StageObjectMove"},
                                     {"moveDirection", "LEFT"},
                                     {"moveSpeed", 30},
                                     {"startPosition", 300},
                                     {"endPosition", -300}}}}});
    ASSERT_NE(bird, nullptr);
    StepSeconds(1);
    // 50 - 30 units/s * 1 s = 20. A frame moves half a unit, so the tolerance forgives one frame
    // more or less.
    EXPECT_NEAR(bird->localPosition().x, 20, 0.6f);
    world().SetTimeScale(0);
    const float held = bird->localPosition().x;
    Step(30);
    EXPECT_FLOAT_EQ(bird->localPosition().x, held);
    // An empty log also shows that every field of the template, the direction's name included, was
    // read without complaint.
    EXPECT_TRUE(logs().Lines().empty());
}

// ---- ParallaxSpr ----------------------------------------------------------------------------

class ParallaxStrip : public StageDecoration {
protected:
    // A strip of `count` pieces 100 units apart, the first at x0.
    ParallaxSpr* Make(int count, Direction direction, float x0, float endPoint) {
        bx::GameObject* strip = world().CreateObject("Strip");
        auto* spr = strip->AddComponent<ParallaxSpr>();
        for (int i = 0; i < count; ++i) {
            bx::GameObject* piece = world().CreateObject("Piece" + std::to_string(i), strip);
            // The pieces trail behind the direction of travel: from x0 = 0 they stand at 0, 100,
            // 200 when moving left and at 0, -100, -200 when moving right. Directions other than
            // RIGHT get the leftward layout.
            piece->SetLocalPosition(
                {x0 + 100.0f * float(i) * (direction == Direction::RIGHT ? -1.0f : 1.0f), 5, 0});
            spr->sprList.push_back(piece);
        }
        spr->direction = direction;
        spr->speed = 60;
        // Equal to the spacing used above, so lining the pieces up behind the lead keeps the gaps
        // they were placed with.
        spr->sprWidth = 100;
        spr->endPoint = endPoint;
        return spr;
    }
    // In the order of sprList, which never changes here; the lead is the entry at startIndex, not
    // necessarily the first.
    static std::vector<float> Xs(const ParallaxSpr& spr) {
        std::vector<float> xs;
        for (bx::GameObject* p : spr.sprList) xs.push_back(p->localPosition().x);
        return xs;
    }
};

// The hand-over traced for LEFT: the pieces start at -149.5, -49.5 and 50.5. One more unit would
// take the lead to -150.5, past -150, so piece 1 leads and moves to -50.5. Piece 2 follows 100
// behind at 49.5, and the old lead goes last at -50.5 + 200 = 149.5. RIGHT is the mirror image.
TEST_F(ParallaxStrip, StepsAsTheRingOfPiecesDescribes) {
    struct Case {
        const char* name;
        Direction direction;
        float x0, endPoint;
        int lead;               // startIndex after the step
        std::vector<float> xs;  // every piece's x after one step (1 unit moved)
    };
    const Case cases[] = {
        // The lead moves one unit left and the others line up behind it.
        {"LeftOnTheWay", Direction::LEFT, 0, -150, 0, {-1, 99, 199}},
        // The lead would pass the end point: the next one leads and the old lead goes last.
        {"LeftHandsOver", Direction::LEFT, -149.5f, -150, 1, {149.5f, -50.5f, 49.5f}},
        {"RightOnTheWay", Direction::RIGHT, 0, 150, 0, {1, -99, -199}},
        {"RightHandsOver", Direction::RIGHT, 149.5f, 150, 1, {-149.5f, 50.5f, -49.5f}},
        {"DownStaysStill", Direction::DOWN, 0, -150, 0, {0, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParallaxSpr* spr = Make(3, c.direction, c.x0, c.endPoint);
        // Only this strip is stepped; those of earlier cases stay in the world but do not move.
        spr->Step(kDt);
        EXPECT_EQ(spr->startIndex, c.lead);
        const std::vector<float> xs = Xs(*spr);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << i;
    }
}

TEST_F(ParallaxStrip, WithoutPiecesItDoesNothing) {
    // An empty ring has no lead to move: no wrap of the lead's index (a modulo by zero).
    for (Direction direction : {Direction::LEFT, Direction::RIGHT}) {
        ParallaxSpr* spr = Make(0, direction, 0, 0);
        // A value other than 0, so that even a reset of the index to 0 would show.
        spr->startIndex = 2;
        spr->Step(kDt);
        Step(3);
        EXPECT_EQ(spr->startIndex, 2);
        EXPECT_TRUE(spr->sprList.empty());
    }
}

TEST_F(ParallaxStrip, RunsForMinutesWithoutTheStripDriftingApart) {
    ParallaxSpr* spr = Make(4, Direction::LEFT, -200, -300);
    StepSeconds(120);  // 7200 units: 72 hand-overs
    std::vector<float> xs = Xs(*spr);
    const float lead = xs[size_t(spr->startIndex)];
    // A lead that would pass the end hands over instead, so it stays near -300 at the lowest; the
    // margin is one step of a unit plus rounding.
    EXPECT_GT(lead, -300 - 1.01f);
    // A new lead comes from one width behind the old one, at about -300 + 100 = -200, which is
    // also where the first lead started.
    EXPECT_LE(lead, -200 + 1e-3f);
    // Walks the ring from the lead, wrapping at the list's end. Each piece is compared with the
    // lead rather than its neighbour, so small errors adding up along the strip would show.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(xs[size_t((spr->startIndex + i) % 4)], lead + 100.0f * float(i), 1e-2f);
}

TEST_F(ParallaxStrip, FromATemplateMissingPiecesAndABadLeadAreLoggedAndTheRestScrolls) {
    bx::GameObject* strip = Build(
        {{"name", "Hills"},
         {"components",
          {{{"type", "ParallaxSpr"},
            {"direction", "LEFT"},
            {"startIndex", 5},
            {"endPoint", -400},
            {"speed", 60},
            {"sprWidth", 200},
            {"sprList", {"A", "B", "GONE"}}}}},
         {"children", {{{"name", "A"}, {"position", {0, 0}}}, {{"name", "B"}, {"position", {200, 0}}}}}},
        "Map/Hills.json");
    ASSERT_NE(strip, nullptr);
    auto* spr = strip->GetComponent<ParallaxSpr>();
    ASSERT_NE(spr, nullptr);
    EXPECT_TRUE(logs().Contains("Map/Hills.json", "sprList: no child 'GONE'"));
    EXPECT_TRUE(logs().Contains("Map/Hills.json", "startIndex: 5 is not a piece"));
    // Only the two children found are kept, with no empty entry for the missing one; the checks
    // below index both.
    ASSERT_EQ(spr->sprList.size(), 2u);
    // The bad index falls back to the first piece.
    EXPECT_EQ(spr->startIndex, 0);
    StepSeconds(1);
    // One second at 60 units/s, with a frame's travel as tolerance. The end point of -400 is too
    // far off for a hand-over to happen meanwhile.
    EXPECT_NEAR(spr->sprList[0]->localPosition().x, -60, 1.1f);
    EXPECT_NEAR(spr->sprList[1]->localPosition().x - spr->sprList[0]->localPosition().x, 200, 1e-3f);
}

// ---- Texture scrolling ----------------------------------------------------------------------

TEST_F(StageDecoration, ParallaxAndScrollTextureScrollTheirSpritesInScaledTimeAndWrap) {
    struct Case {
        const char* type;
        bx::Json fields;
        float expectY;  // the vertical offset each keeps
    };
    // Parallax keeps the y of its offset but does not add the x: 0.9 + 0.5 would wrap to 0.4,
    // while both components are expected at 0.5 after two seconds.
    const Case cases[] = {
        {"Parallax", {{"speed", 0.25f}, {"offset", {0.9f, 0.4f}}}, 0.4f},
        {"ScrollTexture", {{"scrollSpeed", 0.25f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The previous case left its world at time scale 0, where nothing would scroll; the new
        // world runs at normal speed again.
        RestartWorld();
        bx::Json component = c.fields;
        component["type"] = c.type;
        bx::GameObject* sky = Build({{"name", "Sky"}, {"components", {{{"type", "Sprite"}}, component}}});
        ASSERT_NE(sky, nullptr);
        auto* sprite = sky->GetComponent<bx::Sprite>();
        StepSeconds(2);
        // 0.25 images/s * 2 s. A frame scrolls about 0.004, so the tolerance covers two frames.
        EXPECT_NEAR(sprite->textureOffset.x, 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(sprite->textureOffset.y, c.expectY);
        StepSeconds(3);  // 1.25 images: only the fraction is kept
        EXPECT_NEAR(sprite->textureOffset.x, 0.25f, 0.01f);
        world().SetTimeScale(0);
        const float held = sprite->textureOffset.x;
        Step(20);
        EXPECT_FLOAT_EQ(sprite->textureOffset.x, held);
    }
}

TEST_F(StageDecoration, UIParallaxScrollsItsImage) {
    bx::GameObject* band = world().CreateObject("Band");
    auto* image = band->AddComponent<bx::Image>();
    auto* parallax = band->AddComponent<UIParallax>();
    parallax->speed = -0.1f;
    parallax->offset = {0, 0.3f};
    StepSeconds(1);
    EXPECT_NEAR(image->textureOffset.x, 0.9f, 0.01f);  // leftwards wraps below 0 to just under 1
    EXPECT_FLOAT_EQ(image->textureOffset.y, 0.3f);
}

TEST_F(StageDecoration, AScrollerWithoutItsPictureIsLoggedAndDoesNothing) {
    for (const char* type : {"Parallax", "ScrollTexture", "UIParallax"}) {
        // Cleared for each type, so the line found below was logged for this object and not left
        // by an earlier round.
        logs().Clear();
        bx::GameObject* o = Build({{"name", std::string("Bare") + type}, {"components", {{{"type", type}}}}});
        ASSERT_NE(o, nullptr);
        Step(2);
        EXPECT_TRUE(logs().Contains(std::string(type) + " has no")) << type;
    }
}

}  // namespace
