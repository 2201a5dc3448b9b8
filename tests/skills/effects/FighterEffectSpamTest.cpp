/*
 * Exercises a fighter's effect spawner together with the shared pool it draws from. The tests call
 * the spawner, step the world, then read pool counts, pool membership, the spawner's list of shown
 * auras and the recorded sounds. Effects leave the pool when spawned and come back through a
 * lifetime, a hide or a stop, so most checks compare what is out with what was preloaded. Small
 * factory-built effects at the end isolate the lifetime component from the shipped templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "skills/effects/EffectFixture.h"
#include "skills/projectiles/BeamComponents.h"
#include "skills/projectiles/ProjectileComponents.h"

namespace bx::test {
namespace {

// The red of 0.3 sets this colour apart from white; its blue channel is 1, the same as white's.
constexpr Color kBlue{0.3f, 0.6f, 1.0f, 1.0f};
constexpr Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

// ---- Content ------------------------------------------------------------------------------------

// No fighter preloads its effects first, so each path's messages are read here.
TEST_F(EffectWorld, EveryFighterEffectTemplateLoadsWithoutErrors) {
    const std::vector<std::string> paths = Resources::List("Effects/Fighter");
    // Without this minimum an empty listing would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_GE(paths.size(), 11u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A fresh capture per path keeps one template's messages from being blamed on the next.
        log::Capture capture;
        EXPECT_TRUE(Templates::Preload(path));
        GameObject* instance = Templates::Instantiate(world(), path);
        ASSERT_NE(instance, nullptr);
        EXPECT_FALSE(capture.Contains("error")) << "loading logged an error";
        EXPECT_FALSE(capture.Contains("warn")) << "loading logged a warning (unknown field?)";
    }
}

TEST_F(EffectFixture, InitFindsTheBodyAndPreloadsOneOfEachEffectWithoutErrors) {
    EXPECT_EQ(spam->_trans->name(), "BODY");
    EXPECT_EQ(spam->_spriteTrans->name(), "SPRITE");
    ASSERT_NE(spam->_tmpTrans, nullptr);
    EXPECT_EQ(spam->_tmpTrans->name(), "SpamEffPoint");
    EXPECT_EQ(spam->_tmpTrans->parent(), spam->_trans);
    EXPECT_EQ(spam->audioHandle, sound);
    EXPECT_EQ(spam->effectPool->poolName(), "InGameEffect");
    EXPECT_EQ(spam->effectPool->gameObject().name(), "InGameEffectPool");
    // One of each (two auras); the dust and sparks an exchange overlaps a few at once.
    const struct {
        // Pointers into the spawner let the table use whatever template paths the fighter holds,
        // without repeating them here.
        const FighterEffectItem* item;
        int preload;
    } cases[] = {{&spam->auraTemplate, 2},  // both fighters' auras show at once in the opening
                 {&spam->tranformAuraTemplate, 1},
                 {&spam->chargeKiGround1Template, 1},
                 {&spam->chargeKiGround2Template, 1},
                 {&spam->groundSmash, 1},
                 {&spam->jumpFXTemplate, 4},
                 {&spam->smokeFXTemplate, 16},  // both fighters walking back
                 {&spam->moveFXTemplate, 32},   // both fighters walking forward
                 {&spam->blockFxTemplate, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->templatePath);
        // The first check counts instances waiting in the pool, the second the amount recorded for
        // the entry. Both must agree with the table.
        EXPECT_EQ(Available(c.item->templatePath), size_t(c.preload));
        EXPECT_EQ(spam->effectPool->preloadAmount(c.item->templatePath), c.preload);
    }
    // The full-KI aura is made apart from the pool, hidden, on the body.
    ASSERT_NE(spam->mSuperAuraFXGO, nullptr);
    EXPECT_FALSE(spam->mSuperAuraFXGO->activeSelf());
    EXPECT_EQ(spam->mSuperAuraFXGO->parent(), spam->_trans);
    // Having no pool membership is what keeps this aura out of pool returns; it is shown and
    // hidden in place instead.
    EXPECT_EQ(spam->mSuperAuraFXGO->GetComponent<PoolMember>(), nullptr);
    EXPECT_FALSE(logs().Contains("error"));
}

// Init must cope with missing children, since a bare object has neither. The aura on the ground
// still yields three objects, the aura and two ground effects, and hiding it clears them.
TEST_F(EffectFixture, AFighterWithoutBodyOrSpriteLogsAndStillWorks) {
    GameObject* bare = world().CreateObject("BARE");
    auto* fx = bare->AddComponent<FighterEffectSpam>();
    fx->Init();
    EXPECT_TRUE(logs().Contains("BARE: FighterEffectSpam: the fighter has no body"));
    EXPECT_TRUE(logs().Contains("has no child 'SPRITE'"));
    fx->ShowAura(true, true, kBlue);
    EXPECT_EQ(fx->objectSpawn.size(), 3u);
    fx->ShowAura(false, true, kBlue);
    EXPECT_TRUE(fx->objectSpawn.empty());
}

TEST_F(EffectFixture, AMissingOrBrokenTemplateIsLoggedAndSpawnsNothing) {
    spam->AddNewTemplate("Effects/Fighter/NoSuchEffect", 1, 10);
    EXPECT_TRUE(logs().Contains("Effects/Fighter/NoSuchEffect"));
    // A template that fails to load must leave no pool entry behind, or later spawns would find an
    // entry with nothing to make.
    EXPECT_FALSE(spam->effectPool->HasEntry("Effects/Fighter/NoSuchEffect"));
    spam->blockFxTemplate.templatePath = "";
    spam->SpawnBlockFX({1, 1, 0});  // an empty template is simply no effect
    EXPECT_EQ(spam->SpawnTemplate(""), nullptr);
    // The count covers both attempts above, so neither the empty guard spark nor the empty path
    // put anything out.
    EXPECT_EQ(spam->activeEffectCount(), 0);
}

TEST_F(EffectFixture, EffectItemsAreReadFromTheFighterTemplateAndBadOnesKeepDefaults) {
    // Each item tests a different shape: an object with a two-number offset, a bare path string, a
    // template that is not a string, and an offset with too few numbers.
    Json doc = Json::parse(R"({
      "name": "P", "components": [ { "type": "FighterEffectSpam", "effectScaleSize": [2, 2, 1],
        "jumpFXTemplate": { "template": "Effects/Fighter/SmokeDust", "offset": [0.5, 0.1] },
        "blockFxTemplate": "Effects/Fighter/HitFlash",
        "moveFXTemplate": { "template": 3 },
        "smokeFXTemplate": { "offset": [1] } } ] })");
    GameObject* o = Templates::InstantiateJson(world(), doc, "test/P.json");
    ASSERT_NE(o, nullptr);
    auto* fx = o->GetComponent<FighterEffectSpam>();
    EXPECT_EQ(fx->effectScaleSize, (Vec3{2, 2, 1}));
    EXPECT_EQ(fx->jumpFXTemplate.templatePath, "Effects/Fighter/SmokeDust");
    // The missing third number of the offset becomes 0.
    EXPECT_EQ(fx->jumpFXTemplate.offset, (Vec3{0.5f, 0.1f, 0}));
    EXPECT_EQ(fx->blockFxTemplate.templatePath, "Effects/Fighter/HitFlash");
    // The number 3 is not a path, so the built-in template stays. Below, a bad offset likewise
    // leaves the smoke's default template in place.
    EXPECT_EQ(fx->moveFXTemplate.templatePath, "Effects/Fighter/MoveTrail");
    EXPECT_EQ(fx->smokeFXTemplate.templatePath, "Effects/Fighter/SmokeDust");
    EXPECT_TRUE(logs().Contains("test/P.json"));
    EXPECT_TRUE(logs().Contains("moveFXTemplate"));
    EXPECT_TRUE(logs().Contains("smokeFXTemplate"));
}

// ---- Pool ---------------------------------------------------------------------------------------

TEST_F(EffectFixture, RegisteringATemplateTwiceMakesNoSecondEntryNorMoreInstances) {
    // This first registration fixes the preload at 3. The later requests for 5 and 1 must change
    // neither that amount nor the number of instances.
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 3, 10);
    const size_t entries = spam->effectPool->entryCount();
    spam->AddPoolTemplate("Effects/Fighter/HitFlash", 5, 10);
    // The other fighter joins the same pool with the same templates.
    FighterEffectSpam* other = MakeFighter("NPC_Other", {4, 0, 0});
    // MakeFighter has already run Init, so the second fighter has asked for the standard templates
    // again as well. That is why the ground smash is still expected to have one instance, not two.
    other->AddNewTemplate("Effects/Fighter/HitFlash", 1, 10);
    EXPECT_EQ(other->effectPool, spam->effectPool);
    EXPECT_EQ(spam->effectPool->entryCount(), entries);
    EXPECT_EQ(spam->effectPool->preloadAmount("Effects/Fighter/HitFlash"), 3);
    EXPECT_EQ(Available("Effects/Fighter/HitFlash"), 3u);
    EXPECT_EQ(Available(spam->groundSmash.templatePath), 1u);
}

TEST_F(EffectFixture, SpawningAPreloadedEffectTakesItFromThePool) {
    // Both counters are read after Init, because only the change caused by the four spawns
    // matters: four hits and no miss.
    const uint64_t misses = world().pools().misses();
    const uint64_t hits = world().pools().hits();
    spam->SpawnJumpFX();
    spam->SpawnBlockFX({1, 1, 0});
    spam->SpawnMoveFX(false);
    spam->SpawnSmokeFX();
    EXPECT_EQ(world().pools().misses(), misses);
    EXPECT_EQ(world().pools().hits(), hits + 4);
    // Four jump effects were preloaded and one is out, which leaves 3.
    EXPECT_EQ(Available(spam->jumpFXTemplate.templatePath), 3u);
    EXPECT_EQ(spam->activeEffectCount(), 4);
}

TEST_F(EffectFixture, BothFightersWalkingForAWhileAreServedFromThePreload) {
    FighterEffectSpam* other = MakeFighter("NPC_Walker", {4, 0, 0});
    const uint64_t misses = world().pools().misses();
    // The walk's own rhythm: a trail every 0.1 s forward, a smoke puff every 0.2 s backward.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        // The comma joins both fighters' spawns into the single statement governed by the if. Over
        // 240 frames each fighter makes 40 trails, 80 in total from a preload of 32, so the test
        // also depends on finished trails coming back in time.
        if (frame % 6 == 0) spam->SpawnMoveFX(false), other->SpawnMoveFX(true);
        // Here 40 puffs are drawn from a preload of 16, again relying on returns.
        if (frame % 12 == 0) spam->SpawnSmokeFX(), other->SpawnSmokeFX();
        Step();
    }
    EXPECT_EQ(world().pools().misses(), misses) << "a walk made effects in the fight";
}

TEST_F(EffectFixture, SpawnTemplateGivesAnUnrotatedInstanceAtTheOriginAndDespawnReturnsIt) {
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 1, 10);
    GameObject* flash = spam->SpawnTemplate("Effects/Fighter/HitFlash");
    ASSERT_NE(flash, nullptr);
    // No position is passed, so the instance must come out at the origin with no rotation.
    EXPECT_EQ(flash->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(flash->rotation(), 0);
    EXPECT_TRUE(flash->activeInHierarchy());
    spam->DespawnTemplate(flash);
    EXPECT_TRUE(InPool(flash));
    EXPECT_FALSE(flash->activeSelf());
    spam->DespawnTemplate(flash);  // twice: already back, nothing logged
    EXPECT_FALSE(logs().Contains("already returned"));
}

TEST_F(EffectFixture, DespawnTemplatesReturnsEveryInstanceOfTheList) {
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 3, 10);
    std::vector<GameObject*> list;
    // Three spawns match the three preloaded, so the pool's supply is used up before the list is
    // handed back.
    for (int i = 0; i < 3; ++i) list.push_back(spam->SpawnTemplateAt("Effects/Fighter/HitFlash", {1, 2, 0}));
    EXPECT_EQ(list[1]->position(), (Vec3{1, 2, 0}));
    spam->DespawnTemplates(list);
    for (GameObject* o : list) EXPECT_TRUE(InPool(o));
    // Checking the count as well as the membership flags shows that the instances can really be
    // taken again.
    EXPECT_EQ(Available("Effects/Fighter/HitFlash"), 3u);
}

struct OneShotCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spawn)(FighterEffectSpam&);
};

TEST_F(EffectFixture, EveryOneShotEffectReturnsToThePoolByItselfAfterItsLifetime) {
    const OneShotCase cases[] = {
        {"jump dust", [](FighterEffectSpam& s) { s.SpawnJumpFX(); }},
        {"forward trail", [](FighterEffectSpam& s) { s.SpawnMoveFX(true); }},
        {"backward dust", [](FighterEffectSpam& s) { s.SpawnSmokeFX(); }},
        {"guard spark",
         [](FighterEffectSpam& s) {
             s.SpawnBlockFX({1, 1, 0});
         }},
        {"hit flash",
         [](FighterEffectSpam& s) {
             s.SpawnTemplateAt("Effects/Fighter/HitFlash", {1, 1, 0});
         }},
        {"heavy hit",
         [](FighterEffectSpam& s) {
             s.SpawnTemplateAt("Effects/Fighter/HitFlashHeavy", {1, 1, 0});
         }},
        {"ground smash",
         [](FighterEffectSpam& s) {
             s.SpawnTemplateAt("Effects/Fighter/GroundSmash", {0, 0, 0});
         }},
    };
    // The hit flashes are not among the templates Init registers, so the test adds them itself.
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 1, 10);
    spam->AddNewTemplate("Effects/Fighter/HitFlashHeavy", 1, 10);
    for (const OneShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.spawn(*spam);
        // Exactly one effect out also proves that the previous case left nothing behind. Being an
        // ASSERT, it stops the run before a leftover confuses the later cases.
        ASSERT_EQ(spam->activeEffectCount(), 1);
        // Three frames are 0.05 s, which catches an effect whose lifetime is zero or already used
        // up.
        Step(3);
        EXPECT_EQ(spam->activeEffectCount(), 1) << "returned before it was seen";
        // Two seconds is the upper bound that these one-shot lifetimes must fit in.
        StepSeconds(2.0f);
        EXPECT_EQ(spam->activeEffectCount(), 0);
    }
    EXPECT_FALSE(logs().Contains("error"));
}

TEST_F(EffectFixture, TheForwardTrailIsMirroredOnlyWhenFlipped) {
    spam->SpawnMoveFX(true);
    // The trail is the only one out: find it through its pool membership.
    GameObject* trail = nullptr;
    for (Component* c : world().components()) {
        auto* m = dynamic_cast<PoolMember*>(c);
        // The other preloaded trails share this template path, so the pool flag is needed to pick
        // out the one in use.
        if (m && !m->inPool && m->templatePath == spam->moveFXTemplate.templatePath) trail = &m->gameObject();
    }
    ASSERT_NE(trail, nullptr);
    EXPECT_LT(trail->localScale().x, 0);
    // Returning it first is what makes the next spawn reuse it. With many trails waiting, the
    // check below holds only if the pool hands out the one returned last.
    spam->DespawnTemplate(trail);
    spam->SpawnMoveFX(false);
    EXPECT_GT(trail->localScale().x, 0);  // the same instance, reused, faces right again
}

TEST_F(EffectFixture, OffsetsFollowTheBodysFacing) {
    spam->gameObject().SetPosition({2, 0, 0});
    // Facing right, the offset is added: 2 + 0.5 = 2.5.
    EXPECT_EQ(spam->CalculatorSpawnPosition({0.5f, 1, 0}), (Vec3{2.5f, 1, 0}));
    // A negative x scale on the body turns the fighter round. The same offset now counts the other
    // way, 2 - 0.5 = 1.5, and its height is unchanged.
    body()->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(spam->CalculatorSpawnPosition({0.5f, 1, 0}), (Vec3{1.5f, 1, 0}));
}

// ---- Auras --------------------------------------------------------------------------------------

TEST_F(EffectFixture, ShowingTheAuraOnTheGroundTintsItAndAddsBothGroundEffects) {
    // The scale is set before the aura is shown, because it is applied when the aura is spawned.
    spam->effectScaleSize = {2, 2, 1};
    spam->ShowAura(true, true, kBlue);
    std::vector<GameObject*> shown = Shown();
    // The order is fixed: the aura first, then the two ground effects. The indexes below depend on
    // it, so the size is asserted before they are used.
    ASSERT_EQ(shown.size(), 3u);
    GameObject* aura = shown[0];
    EXPECT_EQ(aura->GetComponent<PoolMember>()->templatePath, spam->auraTemplate.templatePath);
    EXPECT_EQ(aura->GetComponent<EffectLook>()->tint(), kBlue);
    EXPECT_EQ(aura->GetComponent<ParticleEmitter>()->tint, kBlue);
    EXPECT_EQ(aura->position(), spam->_spriteTrans->position());
    // The expected scale starts from the authored one, not from whatever the instance had when it
    // was taken.
    EXPECT_EQ(aura->localScale(), aura->GetComponent<EffectLook>()->authoredScale().Scaled({2, 2, 1}));
    EXPECT_EQ(shown[1]->GetComponent<PoolMember>()->templatePath, spam->chargeKiGround1Template.templatePath);
    EXPECT_EQ(shown[2]->GetComponent<PoolMember>()->templatePath, spam->chargeKiGround2Template.templatePath);
    // The start sound must come before the loop; further sounds after these two are allowed.
    ASSERT_GE(sound->calls.size(), 2u);
    EXPECT_EQ(sound->calls[0], std::make_pair(std::string("play"), EffectSound::KI_CHARGE_START));
    EXPECT_EQ(sound->calls[1], std::make_pair(std::string("play"), EffectSound::KI_CHARGE_LOOP));
}

TEST_F(EffectFixture, TheAuraKeepsItsWhiteCoreWhileTheRestTakesTheKiColour) {
    spam->ShowAura(true, false, kBlue);
    GameObject* aura = Shown()[0];
    // Blue is 1 in both white and kBlue, so the red channel decides: the core must stay at 1 while
    // the shell drops to 0.3.
    EXPECT_EQ(aura->FindChild("Core")->GetComponent<Glow>()->color.b, 1.0f);
    EXPECT_EQ(aura->FindChild("Core")->GetComponent<Glow>()->color.r, 1.0f);
    EXPECT_FLOAT_EQ(aura->FindChild("Shell")->GetComponent<Glow>()->color.r, kBlue.r);
}

TEST_F(EffectFixture, TheAuraFollowsTheMovingTurningFighter) {
    spam->ShowAura(true, false, kBlue);
    GameObject* aura = Shown()[0];
    spam->gameObject().SetPosition({3, 1, 0});
    body()->SetLocalRotation(25);
    // The aura catches up during a world step, so position and rotation are read only after one.
    Step();
    EXPECT_EQ(aura->position(), spam->_spriteTrans->position());
    EXPECT_EQ(aura->localRotation(), 25);
}

TEST_F(EffectFixture, HidingTheAuraReturnsTheGroundEffectsTooAndFadesTheLoop) {
    spam->ShowAura(true, true, kBlue);
    // The objects are collected first, because hiding empties the spawner's list and they could no
    // longer be found through it.
    std::vector<GameObject*> shown = Shown();
    spam->ShowAura(false, true, Color::White());
    for (GameObject* o : shown) EXPECT_TRUE(InPool(o));
    EXPECT_TRUE(spam->objectSpawn.empty());
    // The loop gets a smooth stop, and that must be the last sound request made.
    EXPECT_EQ(sound->calls.back(), std::make_pair(std::string("stop"), EffectSound::KI_CHARGE_LOOP));
    // Back in the pool an aura no longer follows anyone.
    EXPECT_EQ(shown[0]->GetComponent<RotateFollow>()->mTarget(), nullptr);
}

// Showing does not replace an aura already out: the second call takes another instance, and a
// single hide returns both. Two auras are preloaded, so both can come from the pool.
TEST_F(EffectFixture, ShowingTheAuraTwiceKeepsBothUntilTheNextHide) {
    spam->ShowAura(true, false, kBlue);
    spam->ShowAura(true, false, kGold);
    std::vector<GameObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_TRUE(shown[0]->activeInHierarchy());
    EXPECT_TRUE(shown[1]->activeInHierarchy());
    EXPECT_EQ(shown[1]->GetComponent<EffectLook>()->tint(), kGold);
    spam->ShowAura(false, false, Color::White());
    EXPECT_TRUE(InPool(shown[0]) && InPool(shown[1]));
}

TEST_F(EffectFixture, AReusedAuraTakesTheNewColourAndScaleWithoutCompounding) {
    spam->effectScaleSize = {1.5f, 1.5f, 1};
    spam->ShowAura(true, false, kBlue);
    GameObject* first = Shown()[0];
    const Vec3 scale = first->localScale();
    spam->ShowAura(false, false, Color::White());
    spam->ShowAura(true, false, kGold);
    // This has to be the same instance, otherwise the scale check would say nothing about reuse.
    ASSERT_EQ(Shown()[0], first);
    // If the factor were applied to the current scale, 1.5 would grow to 2.25 times the authored
    // size on the second showing.
    EXPECT_EQ(first->localScale(), scale);
    EXPECT_EQ(first->GetComponent<ParticleEmitter>()->tint, kGold);
}

TEST_F(EffectFixture, TheTransformationAuraIsTintedAndHidingReturnsEverythingShown) {
    spam->ShowAura(true, true, kBlue);
    spam->ShowAuraTranform(true, kGold);
    std::vector<GameObject*> shown = Shown();
    // Three objects come from the grounded aura and one from the transformation, which was added
    // last and so sits at index 3.
    ASSERT_EQ(shown.size(), 4u);
    GameObject* transform = shown[3];
    EXPECT_EQ(transform->GetComponent<PoolMember>()->templatePath, spam->tranformAuraTemplate.templatePath);
    EXPECT_EQ(transform->GetComponent<EffectLook>()->tint(), kGold);
    // The burst ring inside it finishes, but the blazing column keeps it out until it is hidden.
    StepSeconds(2.0f);
    EXPECT_FALSE(InPool(transform));
    // Both kinds of aura share one list, so hiding the transformation also returns the charging
    // aura and its ground effects.
    spam->ShowAuraTranform(false, Color::White());
    for (GameObject* o : shown) EXPECT_TRUE(InPool(o));
}

TEST_F(EffectFixture, TheTransformationBurstRingPlaysAgainEachTimeItIsShown) {
    spam->ShowAuraTranform(true, kGold);
    GameObject* ring = Shown()[0]->FindChild("Ring");
    ASSERT_NE(ring, nullptr);
    // The starting size is taken straight after the spawn, before a step lets the ring grow.
    const float start = ring->localScale().x;
    StepSeconds(1.0f);
    EXPECT_GT(ring->localScale().x, start * 5);
    spam->ShowAuraTranform(false, Color::White());
    spam->ShowAuraTranform(true, kGold);
    // The same ring object must come back, so that the size check below shows a restart and not a
    // newly made ring.
    EXPECT_EQ(Shown()[0]->FindChild("Ring"), ring);
    EXPECT_FLOAT_EQ(ring->localScale().x, start);
}

struct PowerAuraCase {
    int level;
    bool shown;
};

TEST_F(EffectFixture, ThePowerAuraIsOnAboveTheBaseLevelInTheRecordsColour) {
    // Going from 1 to 2 with no 0 between checks that a new level replaces the old aura, since one
    // object is still expected. The 0 after that checks switching off, and 3 checks switching on
    // again.
    const PowerAuraCase cases[] = {{0, false}, {1, true}, {2, true}, {0, false}, {3, true}};
    for (const PowerAuraCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The red channel changes with the level, 0.2, 0.4 and 0.6, so a tint left over from an
        // earlier level is noticed.
        const Color record{0.2f * static_cast<float>(c.level), 0.5f, 1.0f, 1.0f};
        spam->ShowPowerAura(c.level, record);
        std::vector<GameObject*> shown = Shown();
        ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(shown[0]->GetComponent<EffectLook>()->tint(), record);
        }
    }
}

// ---- Long-lived auras ----------------------------------------------------------------------------

TEST_F(EffectFixture, TheFullKiAuraIsShownAndHiddenOnTheBody) {
    spam->ShowSuperFX(true);
    EXPECT_TRUE(spam->mSuperAuraFXGO->activeInHierarchy());
    // The expected place is worked out with the spawner's own offset calculation, so it follows
    // the fighter's facing and the offset in the template.
    EXPECT_EQ(spam->mSuperAuraFXGO->position(), spam->CalculatorSpawnPosition(spam->superAuraFx.offset));
    spam->ShowSuperFX(false);
    EXPECT_FALSE(spam->mSuperAuraFXGO->activeInHierarchy());
}

TEST_F(EffectFixture, TheUltraEffectStaysShownOnTheBodyOutsideThePool) {
    const size_t children = body()->children().size();
    spam->AddUltraFX();
    ASSERT_EQ(body()->children().size(), children + 1);
    // The child count has just grown by one, and the new child is expected at the end of the list.
    GameObject* ultra = body()->children().back();
    EXPECT_TRUE(ultra->activeInHierarchy());
    EXPECT_EQ(ultra->GetComponent<PoolMember>(), nullptr);
    // Stopping returns what came from the pool and hides the full-KI aura, but this effect must
    // remain.
    spam->StopAllEffects();
    EXPECT_TRUE(ultra->activeInHierarchy());
}

// ---- Stopping -----------------------------------------------------------------------------------

TEST_F(EffectFixture, StoppingAFightersEffectsReturnsEverythingItHasOut) {
    spam->AddNewTemplate("Effects/Fighter/HitFlash", 1, 10);
    spam->ShowAura(true, true, kBlue);
    spam->ShowAuraTranform(true, kGold);
    spam->SpawnJumpFX();
    spam->SpawnBlockFX({1, 1, 0});
    spam->SpawnTemplateAt("Effects/Fighter/HitFlash", {1, 1, 0});
    spam->ShowSuperFX(true);
    // The seven are three for the grounded aura, one transformation, one jump, one guard spark and
    // one flash. The full-KI aura is not counted, as it does not come from the pool.
    ASSERT_EQ(spam->activeEffectCount(), 7);
    spam->StopAllEffects();
    EXPECT_EQ(spam->activeEffectCount(), 0);
    EXPECT_TRUE(spam->objectSpawn.empty());
    EXPECT_FALSE(spam->mSuperAuraFXGO->activeSelf());
    // The counts match the original preloads of 2, 4 and 4, so nothing was lost and nothing extra
    // was made.
    EXPECT_EQ(Available(spam->auraTemplate.templatePath), 2u);
    EXPECT_EQ(Available(spam->jumpFXTemplate.templatePath), 4u);
    EXPECT_EQ(Available(spam->blockFxTemplate.templatePath), 4u);
    EXPECT_FALSE(logs().Contains("error"));
}

TEST_F(EffectFixture, StoppingOneFighterLeavesTheOthersEffectsAlone) {
    FighterEffectSpam* other = MakeFighter("NPC_Other", {4, 0, 0});
    spam->SpawnJumpFX();
    StepSeconds(2.0f);     // back in the pool by itself...
    other->SpawnJumpFX();  // ...and taken again, the same instance, by the other fighter
    // The first fighter spawned this instance earlier but no longer has it. Stopping must go by
    // who has it out now, or it would take away the other fighter's effect.
    spam->StopAllEffects();
    EXPECT_EQ(other->activeEffectCount(), 1);
}

// A fighter who falls takes back its shots in flight, beams and ki blasts alike, and nothing
// else: its dust stays, and the other fighter's shot flies on.
TEST_F(EffectFixture, ReturningAFightersSkillsTakesBackItsShotsAndLeavesTheRest) {
    // The fixture registers only particle, render and effect components, so the shot templates
    // need these two calls before they are spawned.
    RegisterProjectileComponents(ComponentRegistry::Shared());
    RegisterBeamComponents(ComponentRegistry::Shared());
    FighterEffectSpam* other = MakeFighter("NPC_Other", {4, 0, 0});
    GameObject* beam = spam->SpawnTemplateAt("Skills/Ultimates/ChargedBeam", {0, 0, 0});
    GameObject* blast = spam->SpawnTemplateAt("Skills/Projectiles/KiBlast", {0, 0, 0});
    GameObject* othersBlast = other->SpawnTemplateAt("Skills/Projectiles/KiBlast", {4, 0, 0});
    spam->SpawnJumpFX();
    ASSERT_TRUE(beam && blast && othersBlast);
    // The count is the beam, the blast and the jump dust; the other fighter's blast belongs to its
    // own spawner.
    ASSERT_EQ(spam->activeEffectCount(), 3);
    spam->ReturnSkills();
    EXPECT_TRUE(InPool(beam));
    EXPECT_TRUE(InPool(blast));
    EXPECT_FALSE(InPool(othersBlast));
    EXPECT_EQ(spam->activeEffectCount(), 1) << "the landing dust stays";
    EXPECT_FALSE(logs().Contains("error"));
}

// ---- Effect components ---------------------------------------------------------------------------

class TimedEffectTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        // The factory must be known under this key before the preload below asks for an instance.
        world().pools().RegisterFactory("test/Timed", [](World& w) {
            GameObject* o = w.CreateObject("Timed");
            o->AddComponent<AutoDestroyFX>()->lifeTime = 0.5f;
            auto* move = o->AddComponent<AutoMoveFX>();
            move->moveDirection = {1, 0, 0};
            move->speed = 2;
            return o;
        });
        // With only one instance preloaded and returned before it is needed again, a second spawn
        // takes the same object, so a test can keep using its first pointer.
        world().pools().Preload(kPool, "test/Timed", 1);
    }
};

TEST_F(TimedEffectTest, AnEffectWithALifetimeReturnsAfterItAndNotBefore) {
    GameObject* o = spam->SpawnTemplateAt("test/Timed", {0, 0, 0});
    StepSeconds(0.4f);
    EXPECT_FALSE(InPool(o));
    // 0.4 s at speed 2 gives 0.8; the tolerance of 0.05 allows for about one frame of movement.
    EXPECT_NEAR(o->position().x, 0.8f, 0.05f);  // drifting at 2 units per second
    // This brings the total to 0.55 s, just past the 0.5 s lifetime.
    StepSeconds(0.15f);
    EXPECT_TRUE(InPool(o));
    // Taken again it gets its whole lifetime again.
    spam->SpawnTemplateAt("test/Timed", {0, 0, 0});
    // A lifetime that carried on from the first use would already be spent, and the object would
    // be back in the pool by now.
    StepSeconds(0.4f);
    EXPECT_FALSE(InPool(o));
}

TEST_F(TimedEffectTest, APausedMatchHoldsTheLifetime) {
    GameObject* o = spam->SpawnTemplateAt("test/Timed", {0, 0, 0});
    world().SetTimeScale(0);
    // Two seconds of frames are four times the lifetime, but at time scale 0 none of it may count.
    StepSeconds(2.0f);
    EXPECT_FALSE(InPool(o));
    world().SetTimeScale(1);
    // The full 0.5 s is still left after the pause, so 0.6 s is enough to finish it.
    StepSeconds(0.6f);
    EXPECT_TRUE(InPool(o));
}

}  // namespace
}  // namespace bx::test
