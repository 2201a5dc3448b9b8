// The fighter drives its effect spawner: the full-KI aura with KI, death and revival, the aura
// off when the fight starts, the transformation aura through the same helper.
#include <gtest/gtest.h>

#include "fighter/BaseCharacter.h"
#include "skills/effects/EffectFixture.h"

namespace bx::test {
namespace {

class FighterEffectLink : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        fighter = spam->gameObject().AddComponent<BaseCharacter>();
        fighter->effectSpam = spam;
        fighter->maxKI = 100;
        fighter->maxHP = 1000;
        fighter->SetHP(1000);
    }
    bool SuperShown() const { return spam->mSuperAuraFXGO->activeSelf(); }

    BaseCharacter* fighter = nullptr;
};

TEST_F(FighterEffectLink, TheFullKiAuraBurnsExactlyWhileKiIsAtItsMaximum) {
    const struct {
        float ki;
        bool shown;
    } cases[] = {{0, false}, {99.9f, false}, {100, true}, {130, true}, {50, false}};
    for (const auto& c : cases) {
        fighter->SetKI(c.ki);
        EXPECT_EQ(SuperShown(), c.shown) << "KI " << c.ki;
    }
}

TEST_F(FighterEffectLink, DeathPutsTheFullKiAuraOutAndRevivalLightsItAgain) {
    fighter->SetKI(100);
    fighter->OnDead();
    EXPECT_FALSE(SuperShown());
    fighter->Reborn(0.5f);
    EXPECT_TRUE(SuperShown());
}

TEST_F(FighterEffectLink, StartingTheFightTurnsTheAuraOff) {
    spam->ShowAura(true, true, {0.3f, 0.6f, 1, 1});
    fighter->StartFight();
    EXPECT_TRUE(spam->objectSpawn.empty());
}

}  // namespace
}  // namespace bx::test
