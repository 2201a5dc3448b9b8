// Every template a shipped power level names (impact flashes, ki shots, beams, orbs, muzzle flashes
// and auras) loads and builds without a message, and every projectile among them is a ki skill
// on the projectile layer that other projectiles can find.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fighter/ShippedFighterTable.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/hit/FighterHitComponents.h"
#include "framework/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "skills/effects/EffectComponents.h"
#include "skills/projectiles/BaseSkill.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/ProjectileComponents.h"
#include "support/WorldFixture.h"

namespace {

// Gathers template paths from the character records into a map keyed by path, then instantiates
// each path once in a test world and checks the result. The levels come from the fighter table,
// each level's record is loaded and walked field by field, and the per-level maps are merged into
// one. Each entry remembers the kind of template expected and the field that named it, so a
// failure points back to the data. The component types have to be registered before the first
// template is built, which the fixture does in its set-up.
enum class Kind { Effect, Projectile };

// Template path -> what it must be, and the first record field that names it.
struct Named {
    Kind kind;
    std::string where;
};

// Every power level the shipped fighter table names, fighter after fighter.
std::vector<std::string> TableLevels() {
    std::vector<std::string> levels;
    for (const auto& fighter : fighter_test::ShippedTableFighters())
        levels.insert(levels.end(), fighter.levels.begin(), fighter.levels.end());
    return levels;
}

// A path already in the map keeps its first entry, so the first field to name a template decides
// both its expected kind and the place a failure reports. The order of the calls in NamedTemplates
// therefore matters when two fields share a path.
void Name(std::map<std::string, Named>& out, const std::string& path, Kind kind, const std::string& where) {
    if (path.empty()) return;  // no effect wanted there
    out.emplace(path, Named{kind, where});
}

std::map<std::string, Named> NamedTemplates(const std::string& level, const CharacterInfo& info) {
    std::map<std::string, Named> out;
    for (const HitData& hit : info.hitDataList) {
        const size_t i = static_cast<size_t>(hit.index);
        // The bounds check makes an index without a name print as "?" instead of reading past the
        // name table. A negative index is covered too, since the cast to size_t turns it into a
        // very large number.
        Name(out, hit.hitFx, Kind::Effect,
             level + " hitDataList " +
                 std::string(i < kHitDataIndexNames.size() ? kHitDataIndexNames[i] : "?"));
    }
    Name(out, info.normalMoveData.projectile.templatePath, Kind::Projectile,
         level + " normalMoveData.projectile");
    Name(out, info.normalMoveData.particleFx.templatePath, Kind::Effect,
         level + " normalMoveData.particleFx");
    for (const Projectile& p : info.counterStateData.projectile)
        Name(out, p.templatePath, Kind::Projectile, level + " counterStateData.projectile");
    for (const ParticleEffect& p : info.counterStateData.particleFx)
        Name(out, p.templatePath, Kind::Effect, level + " counterStateData.particleFx");
    const UltimateMoveData& ultimate = info.ultimateMoveData;
    Name(out, ultimate.projectile.templatePath, Kind::Projectile, level + " ultimateMoveData.projectile");
    for (const ParticleEffect& p : ultimate.prepareFx)
        Name(out, p.templatePath, Kind::Effect, level + " ultimateMoveData.prepareFx");
    for (const ParticleEffect& p : ultimate.auraFx)
        Name(out, p.templatePath, Kind::Effect, level + " ultimateMoveData.auraFx");
    Name(out, info.ultimateMoveS1Data.projectile.templatePath, Kind::Projectile,
         level + " ultimateMoveS1Data.projectile");
    Name(out, info.ultimateMoveS2Data.projectile.templatePath, Kind::Projectile,
         level + " ultimateMoveS2Data.projectile");
    Name(out, info.ultimateMoveS2Data.chargeAuraTemplate.templatePath, Kind::Effect,
         level + " ultimateMoveS2Data.chargeAuraTemplate");
    Name(out, info.ultimateMoveS3Data.projectile.templatePath, Kind::Projectile,
         level + " ultimateMoveS3Data.projectile");
    Name(out, info.ultimateMoveS3Data.chargeAuraTemplate.templatePath, Kind::Effect,
         level + " ultimateMoveS3Data.chargeAuraTemplate");
    return out;
}

class ShippedSkillTemplates : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the fixture's world and log capture belong to it.
        WorldFixture::SetUp();
        bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
        bx::RegisterEngineComponents(registry);
        RegisterFighterHitComponents(registry);
        RegisterEffectComponents(registry);
        RegisterProjectileComponents(registry);
        RegisterBeamComponents(registry);
    }
};

TEST_F(ShippedSkillTemplates, EveryTemplateAFighterLevelNamesBuildsWithoutAMessage) {
    std::map<std::string, Named> named;
    const auto levels = TableLevels();
    // A missing or empty table yields no levels, and this stops the test with that plain cause
    // before the path checks below fail one by one.
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        const CharacterInfo* info = CharacterInfoLibrary::Load(level);
        ASSERT_NE(info, nullptr) << level;
        // A template shared by several levels is kept once, under the first level that named it,
        // so it is built only once below.
        for (auto& [path, what] : NamedTemplates(level, *info)) named.emplace(path, what);
    }
    // Guards the collection itself: if a field stopped being read, its templates would drop out of
    // the map and the loop below would pass without having tried them.
    for (const char* expected :
         {"Skills/Projectiles/KiBlast", "Skills/Projectiles/CounterKi", "Skills/Ultimates/Beam",
          "Skills/Ultimates/ChargedBeam", "Skills/Ultimates/KiBarrage", "Skills/Ultimates/KiOrb",
          "Skills/Ultimates/KiRing"})
        EXPECT_EQ(named.count(expected), 1u) << expected;
    for (const auto& [path, what] : named) {
        SCOPED_TRACE(path + " (named by " + what.where + ")");
        EXPECT_EQ(path.find("/Demo/"), std::string::npos) << "a demo effect is not fight content";
        // Clearing before each build ties the captured lines to this template alone, not to the
        // record loading or an earlier template.
        logs().Clear();
        // No frame is stepped afterwards, so the checks cover what loading and building produce,
        // not later behaviour.
        bx::GameObject* object = bx::Templates::Instantiate(world(), path);
        ASSERT_NE(object, nullptr);
        const auto lines = logs().Lines();
        // The streamed text is evaluated only when the expectation fails, so front() is reached
        // only when there is a line to show.
        EXPECT_TRUE(lines.empty()) << lines.front();
        // Effects need nothing beyond a build without messages; the remaining checks are for
        // projectiles.
        if (what.kind != Kind::Projectile) continue;
        EXPECT_NE(object->GetComponent<BaseSkill>(), nullptr) << "a projectile carries its ki skill";
        EXPECT_EQ(object->layer(), GameLayers::SKILL);
        EXPECT_TRUE(object->tag() == BaseSkill::kKiBlastTag || object->tag() == BaseSkill::kKiBeamTag)
            << object->tag();
        EXPECT_NE(object->GetComponentInChildren<bx::BoxCollider>(true), nullptr)
            << "other projectiles find it by its box";
    }
}

}  // namespace
