// The beam and orb images are what tools/gen_skill_sprites.py writes, and every piece the beam
// templates draw loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "skills/projectiles/BeamFixture.h"
#include "support/GeneratorCheck.h"

namespace beam_test {
namespace {

// One test compares the image files on disk with the generator's output, and the other
// instantiates the real templates and inspects the objects they produce. The first is skipped
// where the generator cannot run, so there only the second still notices an image that does not
// load.
TEST(SkillSpriteGenerator, FilesOnDiskMatchWhatTheGeneratorWrites) {
    // The result is empty when python3 is missing, so it may be dereferenced only after the skip.
    const auto current = bx::test::GeneratedFilesAreCurrent("gen_skill_sprites.py");
    if (!current) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(*current) << "assets/Skills/Sprites is out of date: run tools/gen_skill_sprites.py";
}

TEST_F(BeamFixture, TheUltimateTemplatesLoadCleanlyWithTheirPiecesOnTheSkillLayer) {
    MakeFacingFighters();
    for (const char* path : {kBeam, kChargedBeam, kOrb}) {
        SCOPED_TRACE(path);
        bx::GameObject* o = bx::Templates::Instantiate(world(), path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), BaseSkill::kKiBeamTag);
        EXPECT_EQ(o->layer(), GameLayers::SKILL);
        auto* skill = o->GetComponent<BaseSkill>();
        ASSERT_NE(skill, nullptr);
        EXPECT_TRUE(skill->IsSuperSkill);
        std::vector<bx::Sprite*> sprites;
        o->GetComponentsInChildren(sprites);
        EXPECT_GE(sprites.size(), 1u);
        for (bx::Sprite* s : sprites) {
            // A texture of 0 means the image did not load; the path names the culprit.
            EXPECT_NE(s->texture(), 0u) << s->spritePath();
            EXPECT_EQ(s->blend, bx::BlendMode::Additive) << s->spritePath();
        }
        // Height and speed are read after StartSkill, so the ranges apply to a started beam; a
        // skill that is not a KiBeam skips them.
        if (auto* beam = dynamic_cast<KiBeam*>(skill)) {
            beam->StartSkill(player.fighter);
            EXPECT_GE(beam->height, 10);
            EXPECT_LE(beam->height, 18);
            EXPECT_GE(beam->moveSpeed, 150);
            EXPECT_LE(beam->moveSpeed, 300);
        }
    }
    // The count covers the whole loop, including errors logged while the beams start.
    EXPECT_EQ(logs().Count(" error: "), 0u) << "a template logged an error";
}

}  // namespace
}  // namespace beam_test
