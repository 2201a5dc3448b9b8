/*
 * Writes JSON templates into a temporary assets folder, builds them into the fixture's world and
 * inspects the resulting objects and log lines. The first use of a path loads, validates and
 * caches the template, including the templates it nests; building instances comes after that, so a
 * rejected template leaves no objects behind. TemplateProbe serves as the component under
 * observation: its defaults reveal fields that were not set, and its counters reveal when Awake
 * and Update ran. Errors are matched by file name and by the path of object names leading to the
 * field.
 */
#include "platform/templates/Templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/templates/TemplateAssets.h"

namespace bx {
namespace {

using test::TemplateProbe;

// Makes four objects: PLAYER, BODY, SHADOW and DOT. The first three carry a probe, but only the
// root's sets hits, so a 7 identifies the root and a 3 the default. SHADOW starts inactive to show
// that waking is put off.
constexpr const char* kPlayer = R"({
  "name": "PLAYER", "tag": "Player", "layer": 8,
  "position": [1, 2], "rotation": 90, "scale": [-1, 1],
  "components": [ { "type": "TestProbe", "hits": 7, "speed": 2.5, "label": "hero", "size": [2, 3] } ],
  "children": [
    { "name": "BODY", "position": [0, 1],
      "components": [ { "type": "TestProbe", "armed": true }, { "type": "BoxCollider", "size": [1, 2] } ] },
    { "name": "SHADOW", "active": false,
      "components": [ { "type": "TestProbe" } ],
      "children": [ { "name": "DOT" } ] }
  ]
})";

class TemplatesTest : public test::AssetsFixture {};

TEST_F(TemplatesTest, InstantiateBuildsTheWholeTreeWithComponentsAndFields) {
    Write("Characters/PLAYER.json", kPlayer);
    const size_t before = world().ObjectCount();
    GameObject* player = Templates::Instantiate(world(), "Characters/PLAYER");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(world().ObjectCount(), before + 4);

    EXPECT_EQ(player->name(), "PLAYER");
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    // The template gives two numbers; z is filled with 0.
    EXPECT_EQ(player->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(player->localRotation(), 90);
    EXPECT_EQ(player->localScale(), (Vec3{-1, 1, 1})) << "a 2D scale keeps the depth scale";
    auto* probe = player->GetComponent<TemplateProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->hits, 7);
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "hero");
    EXPECT_EQ(probe->size, (Vec2{2, 3}));
    // The probe starts this at -1, so 7 shows both that Awake ran and that hits was already set;
    // reading the fields later would have left 3 here.
    EXPECT_EQ(probe->hitsAtAwake, 7) << "fields are read before Awake";

    GameObject* body = player->FindChild("BODY");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->components().size(), 2u);
    EXPECT_TRUE(body->GetComponent<TemplateProbe>()->armed);
    EXPECT_EQ(body->GetComponent<TemplateProbe>()->hits, 3) << "missing fields keep the default";

    GameObject* shadow = player->FindChild("SHADOW");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(shadow->GetComponent<TemplateProbe>()->awakes, 0) << "inactive parts wake when activated";
    // A slash in the name descends one level, and the lookup works below the inactive SHADOW too.
    EXPECT_NE(player->FindChild("SHADOW/DOT"), nullptr);
    shadow->SetActive(true);
    EXPECT_EQ(shadow->GetComponent<TemplateProbe>()->awakes, 1);
    EXPECT_FALSE(logs().Contains("data error"));
}

TEST_F(TemplatesTest, RootWithoutANameIsNamedAfterTheFileAndParentIsApplied) {
    Write("Effects/Spark.json", R"({ "position": [1, 0] })");
    GameObject* holder = world().CreateObject("HOLDER");
    // The holder is moved and switched off before the template is built, so both effects must
    // reach the new child through its parent: the world x is 10 + 1 = 11, and the child counts as
    // inactive in the hierarchy.
    holder->SetLocalPosition({10, 0});
    holder->SetActive(false);
    GameObject* spark = Templates::Instantiate(world(), "Effects/Spark", holder);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_EQ(spark->parent(), holder);
    EXPECT_EQ(spark->position(), (Vec3{11, 0, 0}));
    EXPECT_FALSE(spark->activeInHierarchy());
}

TEST_F(TemplatesTest, NestedTemplateChildIsAnInstanceWithItsOwnOverrides) {
    Write("Effects/Dust.json", R"({ "name": "DUST", "tag": "Effect",
        "components": [ { "type": "TestProbe", "hits": 1 } ],
        "children": [ { "name": "PUFF" } ] })");
    // Includes the same template twice: once with a name, a position and a component of its own,
    // once with nothing but the path. The second shows that the first one's overrides do not leak
    // into the cached template.
    Write("Characters/HERO.json", R"({ "name": "HERO",
        "children": [ { "template": "Effects/Dust", "name": "FEET_DUST", "position": [0, -1],
                        "components": [ { "type": "TestProbe", "hits": 2 } ] },
                      { "template": "Effects/Dust" } ] })");
    GameObject* hero = Templates::Instantiate(world(), "Characters/HERO");
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->children().size(), 2u);

    GameObject* feet = hero->children()[0];
    EXPECT_EQ(feet->name(), "FEET_DUST");
    // The including entry gives no tag, so the one from the nested template stays.
    EXPECT_EQ(feet->tag(), "Effect");
    EXPECT_EQ(feet->localPosition(), (Vec3{0, -1, 0}));
    // Components listed beside "template" are added after the nested ones and not merged by type,
    // which leaves two probes: hits 1 from Dust, then hits 2 from HERO.
    ASSERT_EQ(feet->components().size(), 2u);
    std::vector<TemplateProbe*> probes;
    // The search includes FEET_DUST itself, where both probes sit; PUFF has none.
    feet->GetComponentsInChildren(probes);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->hits, 1);
    EXPECT_EQ(probes[1]->hits, 2);
    EXPECT_NE(feet->FindChild("PUFF"), nullptr);
    EXPECT_EQ(hero->children()[1]->name(), "DUST");
}

TEST_F(TemplatesTest, SecondLoadComesFromTheCacheWithoutReadingTheFile) {
    Write("Characters/PLAYER.json", kPlayer);
    EXPECT_TRUE(Templates::Preload("Characters/PLAYER"));
    std::filesystem::remove(assets() / "Characters/PLAYER.json");
    // With the file deleted and the resource cache emptied, the template cache is the only source
    // left for the two instances below.
    Resources::ClearCache();

    EXPECT_NE(Templates::Instantiate(world(), "Characters/PLAYER"), nullptr);
    EXPECT_NE(Templates::Instantiate(world(), "Characters/PLAYER"), nullptr);
    EXPECT_EQ(world().FindComponent<TemplateProbe>()->hits, 7);

    // Dropping that last copy forces a read from disk, which now fails and gives null.
    Templates::ClearCache();
    EXPECT_EQ(Templates::Instantiate(world(), "Characters/PLAYER"), nullptr);
    EXPECT_TRUE(logs().Contains("PLAYER.json", "not found"));
}

// Field paths join object names with '/', as in D/ARM.components[0].type. A nested template that
// fails to load is named by its place in the parent, children[0], since it has no name to show.
TEST_F(TemplatesTest, RejectedTemplatesGiveNullAndNameTheFileAndField) {
    struct Case {
        const char* path;
        const char* text;  // null: no file
        std::vector<std::string> fragments;
    };
    // Bad/Unknown puts a valid component before the unknown one, and Bad/DeepUnknown hides the
    // error in a child, so a builder that created objects while still checking would leave some
    // behind.
    const Case cases[] = {
        {"Bad/Missing", nullptr, {"Bad/Missing.json", "not found"}},
        {"Bad/Json", R"({ "name": "X", )", {"Bad/Json.json", "is not valid JSON"}},
        {"Bad/Unknown",
         R"({ "name": "U", "components": [ { "type": "TestProbe" }, { "type": "Nope" } ] })",
         {"Bad/Unknown.json: U.components[1].type: unknown component type 'Nope'"}},
        {"Bad/NoType",
         R"({ "name": "N", "components": [ { "hits": 1 } ] })",
         {"Bad/NoType.json: N.components[0]: a component needs a \"type\""}},
        {"Bad/DeepUnknown",
         R"({ "name": "D", "children": [ { "name": "ARM", "components": [ { "type": "Nope" } ] } ] })",
         {"Bad/DeepUnknown.json: D/ARM.components[0].type: unknown component type 'Nope'"}},
        {"Bad/Children",
         R"({ "name": "C", "children": { "name": "oops" } })",
         {"Bad/Children.json: C.children: expected an array"}},
        {"Bad/NotObject", R"([1, 2, 3])", {"Bad/NotObject.json", "expected an object"}},
        {"Bad/Self",
         R"({ "name": "SELF", "children": [ { "template": "Bad/Self" } ] })",
         {"Bad/Self.json: SELF/children[0].template: 'Bad/Self' includes itself"}},
        {"Bad/MissingInner",
         R"({ "name": "M", "children": [ { "template": "Bad/Nowhere" } ] })",
         {"Bad/MissingInner.json: M/children[0].template: 'Bad/Nowhere' could not be loaded"}},
        {"Bad/TemplateType",
         R"({ "name": "T", "template": 5 })",
         {"Bad/TemplateType.json: T.template: expected a template path"}},
    };
    for (const Case& c : cases) {
        if (c.text) Write(std::string(c.path) + ".json", c.text);
        // Lines from the previous case could otherwise satisfy this one's fragments.
        logs().Clear();
        const size_t before = world().ObjectCount();
        EXPECT_EQ(Templates::Instantiate(world(), c.path), nullptr) << c.path;
        // Preload runs after the failed Instantiate, so this also checks that a rejected template
        // is not remembered as a good one.
        EXPECT_FALSE(Templates::Preload(c.path)) << c.path;
        EXPECT_EQ(world().ObjectCount(), before) << c.path << ": nothing half-built is left";
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(logs().Contains(fragment)) << c.path << ": " << fragment;
        EXPECT_TRUE(logs().Contains("data error")) << c.path;
    }
}

// Loading A needs B, which needs A again while A is still being loaded. The error is therefore
// reported where the circle closes, in B's file. Starting from B must fail in the same way.
TEST_F(TemplatesTest, TemplatesThatIncludeEachOtherAreRejected) {
    Write("Loop/A.json", R"({ "name": "A", "children": [ { "template": "Loop/B" } ] })");
    Write("Loop/B.json", R"({ "name": "B", "children": [ { "template": "Loop/A" } ] })");
    EXPECT_EQ(Templates::Instantiate(world(), "Loop/A"), nullptr);
    EXPECT_EQ(Templates::Instantiate(world(), "Loop/B"), nullptr);
    EXPECT_TRUE(logs().Contains("Loop/B.json: B/children[0].template: 'Loop/A' includes itself"));
    EXPECT_EQ(world().ObjectCount(), 0u);
}

TEST_F(TemplatesTest, WrongFieldTypeKeepsTheDefaultAndIsLoggedOnceWithFileAndField) {
    // Each of the probe's five fields has a wrong type or shape: 2.5 is not whole, and [1] is too
    // short for a size. The keys "positon" and "colour" match no field, and layer 40 lies outside
    // 0..31.
    Write("Characters/ODD.json", R"({ "name": "ODD", "layer": 40, "rotation": "left", "positon": [1, 2],
        "components": [ { "type": "TestProbe", "hits": 2.5, "speed": true, "label": 5, "size": [1],
                          "armed": "yes", "colour": "red" } ] })");
    GameObject* odd = Templates::Instantiate(world(), "Characters/ODD");
    ASSERT_NE(odd, nullptr) << "a mistyped field does not reject the template";
    auto* probe = odd->GetComponent<TemplateProbe>();
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->label, "none");
    EXPECT_EQ(probe->size, (Vec2{1, 1}));
    EXPECT_FALSE(probe->armed);
    // An out-of-range layer is refused, not clamped to 31.
    EXPECT_EQ(odd->layer(), 0);
    EXPECT_EQ(odd->localRotation(), 0);

    // Component fields are reported under ODD/TestProbe, the object's own fields directly under
    // ODD.
    const char* expected[] = {
        "Characters/ODD.json: ODD/TestProbe.hits: expected a whole number",
        "Characters/ODD.json: ODD/TestProbe.speed: expected a number",
        "Characters/ODD.json: ODD/TestProbe.label: expected a text",
        "Characters/ODD.json: ODD/TestProbe.size: expected [x, y]",
        "Characters/ODD.json: ODD/TestProbe.armed: expected true or false",
        "Characters/ODD.json: ODD/TestProbe.colour: unknown field",
        "Characters/ODD.json: ODD.layer: must be 0..31",
        "Characters/ODD.json: ODD.rotation: expected a number",
        "Characters/ODD.json: ODD.positon: unknown field",
    };
    for (const char* line : expected) EXPECT_TRUE(logs().Contains(line)) << line;

    // Validated when loaded; later instances are built quietly.
    Templates::Instantiate(world(), "Characters/ODD");
    EXPECT_EQ(logs().Count("ODD/TestProbe.hits"), 1u);
}

TEST_F(TemplatesTest, InstantiateJsonBuildsADocumentThatIsNotAnAsset) {
    const Json doc =
        Json::parse(R"({ "name": "GEN", "components": [ { "type": "TestProbe", "hits": 9 } ] })");
    // The last argument is no path to load; it takes the file's place in log messages.
    GameObject* gen = Templates::InstantiateJson(world(), doc, "generated");
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->GetComponent<TemplateProbe>()->hits, 9);

    // Without a name in the document, the root appears as "template" in the error path.
    const Json bad = Json::parse(R"({ "components": [ { "type": "Nope" } ] })");
    EXPECT_EQ(Templates::InstantiateJson(world(), bad, "generated-bad"), nullptr);
    EXPECT_TRUE(logs().Contains("generated-bad: template.components[0].type: unknown component type 'Nope'"));
}

TEST_F(TemplatesTest, InstancesMadeDuringAFrameStartOnTheNextFrame) {
    class Spawner : public Component {
    public:
        GameObject* made = nullptr;

    protected:
        void Update() override {
            // The check limits the spawner to one instance, so made still points at the first one
            // after the second Step.
            if (!made) made = Templates::Instantiate(world(), "Characters/PLAYER");
        }
    };
    Write("Characters/PLAYER.json", kPlayer);
    auto* spawner = world().CreateObject("SPAWNER")->AddComponent<Spawner>();
    Step();
    ASSERT_NE(spawner->made, nullptr);
    auto* probe = spawner->made->GetComponent<TemplateProbe>();
    // Awake runs inside Instantiate, during the spawner's Update, but the new object gets no
    // Update in that same frame. The second Step delivers its first.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->updates, 0);
    Step();
    EXPECT_EQ(probe->updates, 1);
}

}  // namespace
}  // namespace bx
