// The authored player fighter "Characters/PLAYER": it instantiates cleanly, its layers agree with
// the game's layer list, and a real fighter record sets it up with the game manager's rules.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "fighter/animation/FighterAnimationComponents.h"
#include "fighter/data/CharacterInfoLibrary.h"
#include "fighter/hit/FighterHitComponents.h"
#include "fighter/movement/FighterMoveController2D.h"
#include "fighter/movement/FighterMovementComponents.h"
#include "fighter/player/PlayerComponents.h"
#include "fighter/player/PlayerControl.h"
#include "fighter/sound/AudioHandle.h"
#include "flow/GameManager.h"
#include "framework/GameConfig.h"
#include "framework/GameLayers.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "skills/effects/EffectComponents.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/ProjectileComponents.h"
#include "skills/stage/IStageBounds.h"
#include "support/WorldFixture.h"

namespace player_test {
namespace {

// Builds fighters from the character templates in a world with the engine, fighter, skill and
// player components registered, and checks what comes out. The fixture puts down a stage object
// tagged MAP, whose TestStage gives fixed bounds, before a test creates a fighter. One group of
// checks reads the bare template: tag, child objects, layers and masks. The others take the
// PlayerControl on the root, hand it character records through InitFighter, and then look at its
// stats, linked parts, level change and sound pausing. The game-wide settings sit in singletons,
// so a test that depends on them sets them before the fighter is made.
class TestStage : public bx::Component, public IStageBounds {
public:
    StageBounds stageBounds() const override { return {.left = -200, .right = 200, .sky = 150, .ground = 0}; }
};

class PlayerTemplateTest : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The shared registry is filled before a template is instantiated, since the components
        // named in a template are looked up there. A component type added to a fighter template
        // needs its register call in this list too.
        bx::ComponentRegistry& registry = bx::ComponentRegistry::Shared();
        bx::RegisterEngineComponents(registry);
        RegisterFighterMovementComponents(registry);
        RegisterFighterAnimationComponents(registry);
        RegisterFighterHitComponents(registry);
        RegisterEffectComponents(registry);
        RegisterProjectileComponents(registry);
        RegisterBeamComponents(registry);
        RegisterPlayerComponents(registry);
        bx::GameObject* stage = world().CreateObject("Stage");
        stage->SetTag("MAP");
        stage->AddComponent<TestStage>();
    }
    // Gives null both when the template could not be built and when its root carries no
    // PlayerControl, so callers check the result before they use it.
    PlayerControl* Instantiate() {
        bx::GameObject* fighter = bx::Templates::Instantiate(world(), GameConfig::PLAYER_TEMPLATE_PATH);
        return fighter ? fighter->GetComponent<PlayerControl>() : nullptr;
    }
};

// What one template must show: bodyLayer is checked on BODY, attackLayer on its child
// ATK_COLLIDER, and opMask on the root's components.
struct TemplateCase {
    const char* path;
    const char* tag;
    int bodyLayer, attackLayer;
    uint32_t opMask;
};

class FighterTemplate : public PlayerTemplateTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(FighterTemplate, InstantiatesWithNoErrorAndTheLayersOfTheGame) {
    const TemplateCase& c = GetParam();
    bx::GameObject* root = bx::Templates::Instantiate(world(), c.path);
    ASSERT_NE(root, nullptr);
    // The log is read right after the template is built, before a fighter is initialised, so a
    // message found here comes from the set-up or the template itself.
    EXPECT_FALSE(logs().Contains("error"));
    EXPECT_FALSE(logs().Contains("warn"));

    EXPECT_EQ(root->tag(), c.tag);
    ASSERT_FALSE(root->children().empty());
    bx::GameObject* body = root->children().front();  // the effects take the first child as the body
    EXPECT_EQ(body->name(), "BODY");
    auto* bodyBox = body->GetComponent<bx::BoxCollider>();
    ASSERT_NE(bodyBox, nullptr);
    EXPECT_EQ(bodyBox->layer(), c.bodyLayer);
    // The mask on BaseCharacter is compared only if the root has that component, while the move
    // controller's EnemyMask is required for both templates. The two must hold the same value.
    if (auto* fighter = root->GetComponent<BaseCharacter>()) {
        EXPECT_EQ(fighter->opMask, c.opMask);
    }
    EXPECT_EQ(root->GetComponent<FighterMoveController2D>()->EnemyMask, c.opMask);
    bx::GameObject* attack = body->FindChild("ATK_COLLIDER");
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(attack->GetComponent<bx::BoxCollider>(), nullptr);
    EXPECT_EQ(attack->GetComponent<bx::BoxCollider>()->layer(), c.attackLayer);
    EXPECT_FALSE(attack->activeSelf()) << "the attack box is off until a strike switches it on";
    EXPECT_NE(body->FindChild("SHADOW"), nullptr);
    // SPRITE is a child of BODY, so its y is relative to the body: a box 20 high needs the sprite
    // at -10.
    EXPECT_NE(body->FindChild("SPRITE"), nullptr);
    // Standing on the ground puts the feet (the figure's origin) on it.
    EXPECT_FLOAT_EQ(body->FindChild("SPRITE")->localPosition().y, -bodyBox->size().y / 2);
}

INSTANTIATE_TEST_SUITE_P(Templates, FighterTemplate,
                         ::testing::Values(TemplateCase{"Characters/PLAYER", "PLAYER",
                                                        GameLayers::PLAYER_BODY, GameLayers::PLAYER_ATTACK,
                                                        GameLayers::PLAYER_OP_MASK},
                                           TemplateCase{"Characters/AI", "NPC", GameLayers::NPC_BODY,
                                                        GameLayers::NPC_ATTACK, GameLayers::NPC_OP_MASK}));

TEST_F(PlayerTemplateTest, PlayerTemplateCarriesThePlayerFighter) {
    PlayerControl* player = Instantiate();
    ASSERT_NE(player, nullptr);
}

TEST_F(PlayerTemplateTest, RealRecordsSetItUpWithTheGameManagersBoostersAndNoError) {
    // Boosts and difficulty are set before InitFighter and StartFight, so that they are in place
    // when the stats are worked out.
    GameManager::I().BoostHp = true;
    GameManager::I().BoostKi = true;
    DataManager::I().saveData.gameDifficult = GameDifficult::HARD;
    PlayerControl* player = Instantiate();
    ASSERT_NE(player, nullptr);
    const CharacterInfo* lv1 = CharacterInfoLibrary::Load("DARO_LV1");
    const CharacterInfo* lv2 = CharacterInfoLibrary::Load("DARO_LV2");
    // Messages from instantiating and from loading the records are dropped here; the error checks
    // below cover InitFighter and what follows it.
    logs().Clear();

    player->InitFighter({lv1, lv2});
    player->StartFight();
    Step(3);

    EXPECT_FALSE(logs().Contains("error"));
    EXPECT_EQ(player->gameObject().name(), "Player_" + lv1->fighterName);
    // The product is cut to a whole number, not rounded: a record with 1001 HP is expected to give
    // 1501. The same float arithmetic is used here so that large values lose precision alike.
    EXPECT_EQ(player->maxHP, static_cast<int32_t>(static_cast<float>(lv1->maxHP) * 1.5f));
    EXPECT_FLOAT_EQ(player->KI(), lv1->maxKI);
    EXPECT_NE(player->animator, nullptr);
    EXPECT_NE(player->effectSpam, nullptr);
    EXPECT_NE(player->audioHandle, nullptr);
    EXPECT_NE(player->moveHandler, nullptr);
    EXPECT_NE(player->SkeletonGhostFX, nullptr);
    EXPECT_EQ(player->bodyTrans->FindChild("SPRITE")->localScale(), (bx::Vec3{15, 15, 1}));

    // Two records were passed, so there is a level to rise to; currentPowerLevel counts from zero
    // and goes from 0 to 1. The 1.6 seconds let the change play out before the log is read again.
    player->PowerUpLevel();
    StepSeconds(1.6f);
    EXPECT_FALSE(logs().Contains("error")) << "the next level's skin exists";
    EXPECT_EQ(player->currentPowerLevel, 1);
}

TEST_F(PlayerTemplateTest, PauseHoldsTheFightersSoundsAndResumeLetsThemGoOn) {
    PlayerControl* player = Instantiate();
    ASSERT_NE(player, nullptr);
    player->InitFighter({CharacterInfoLibrary::Load("DARO_LV1")});
    // With an empty set the loops below would check nothing and the test would still pass.
    ASSERT_FALSE(player->audioHandle->sounds.empty());
    for (Sound& sound : player->audioHandle->sounds) sound.Play();

    player->OnPause();
    for (const Sound& sound : player->audioHandle->sounds) {
        // This guard also covers the loop after OnResume, which reads the same sources without
        // checking them again.
        ASSERT_NE(sound.source, nullptr);
        EXPECT_TRUE(sound.source->IsPaused());
    }
    player->OnResume();
    for (const Sound& sound : player->audioHandle->sounds) EXPECT_FALSE(sound.source->IsPaused());
}

}  // namespace
}  // namespace player_test
