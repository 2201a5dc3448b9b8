// Skills reach fighters only through ISkillOwner: a hurtbox finds whatever implements it among its
// ancestors, and a ki blast launched by one strikes another with the launcher's hit record, with
// no fighter in the scene.
#include <gtest/gtest.h>

#include <vector>

#include "framework/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "skills/hit/HitboxArea.h"
#include "skills/hit/ISkillOwner.h"
#include "skills/projectiles/KiBlast.h"
#include "support/WorldFixture.h"

namespace skill_owner_test {
namespace {

// Stands in for a fighter: one hit record, and it remembers the hits it takes.
class FakeOwner : public bx::Component, public ISkillOwner {
public:
    HitData record = [] {
        HitData hit;
        hit.index = HitDataIndexName::NORMAL_MOVE;
        hit.dame = 7;
        return hit;
    }();
    uint32_t opMask = 0;
    std::vector<int32_t> damageTaken;

    const HitData* GetHitData(HitDataIndexName index) const override {
        return index == record.index ? &record : nullptr;
    }
    uint32_t GetOpMask() const override { return opMask; }
    FighterEffectSpam* GetEffectSpam() const override { return nullptr; }
    const bx::GameObject& GetOwnerObject() const override { return gameObject(); }
    void ReloadCurrentState(ReloadStateParam* /*reloadData*/) override {}
    int32_t CountS3UltimateHit() override { return 0; }
    bool IsInUltimateMove() const override { return false; }
    void OnGetHit(const HitData& hit, bx::Vec3 /*position*/) override { damageTaken.push_back(hit.dame); }
};

class SkillOwnerTest : public bx::test::WorldFixture {
protected:
    // An owner at x with a hurtbox two levels below it, on layer.
    FakeOwner* MakeOwner(const char* name, float x, int layer, HitboxArea** hurtbox = nullptr) {
        bx::GameObject* root = world().CreateObject(name);
        root->SetPosition({x, 0, 0});
        auto* owner = root->AddComponent<FakeOwner>();
        bx::GameObject* body = world().CreateObject("BODY", world().CreateObject("Visual", root));
        body->SetLayer(layer);
        body->AddComponent<bx::BoxCollider>()->SetSize({10, 30});
        HitboxArea* area = body->AddComponent<HitboxArea>();
        if (hurtbox) *hurtbox = area;
        return owner;
    }
};

TEST_F(SkillOwnerTest, AHurtboxNamesTheOwnerAmongItsAncestorsAndLogsWhenThereIsNone) {
    HitboxArea* area = nullptr;
    FakeOwner* owner = MakeOwner("Owner", 0, GameLayers::NPC_BODY, &area);
    EXPECT_EQ(area->parent, owner);

    bx::GameObject* loose = world().CreateObject("LooseBody");
    EXPECT_EQ(loose->AddComponent<HitboxArea>()->parent, nullptr);
    EXPECT_TRUE(logs().Contains("LooseBody", "no fighter among the ancestors"));
}

TEST_F(SkillOwnerTest, AKiBlastStrikesTheVictimWithItsOwnersRecord) {
    FakeOwner* launcher = MakeOwner("Launcher", -100, GameLayers::PLAYER_BODY);
    launcher->opMask = GameLayers::PLAYER_OP_MASK;
    FakeOwner* victim = MakeOwner("Victim", 100, GameLayers::NPC_BODY);

    bx::GameObject* shot = world().CreateObject("Shot");
    shot->SetLayer(GameLayers::SKILL);
    shot->SetPosition({-80, 0, 0});
    shot->AddComponent<bx::BoxCollider>()->SetSize({4, 4});
    auto* blast = shot->AddComponent<KiBlast>();
    blast->StartSkill(launcher);
    EXPECT_EQ(blast->GetOwner(), launcher);

    StepSeconds(1);  // 180 units at 500 per second: the shot reaches the victim
    EXPECT_EQ(victim->damageTaken, std::vector<int32_t>{7});
    EXPECT_TRUE(launcher->damageTaken.empty());
}

}  // namespace
}  // namespace skill_owner_test
