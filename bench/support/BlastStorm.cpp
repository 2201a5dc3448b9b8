/*
 * Keeps a set number of blasts in flight for two fighters. Prepare has to run first: it stores the
 * world and fighters that TopUp relies on, registers the blast template and preloads effects into
 * the pool. TopUp then walks the handle slots, leaves active blasts alone and refills the rest.
 */
#include "support/BlastStorm.h"

#include "fighter/BaseCharacter.h"
#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/pool/Pools.h"
#include "skills/effects/FighterEffectSpam.h"
#include "skills/projectiles/BaseSkill.h"

void BlastStorm::Prepare(bx::World& world, BaseCharacter& first, BaseCharacter& second) {
    world_ = &world;
    fighters_[0] = &first;
    fighters_[1] = &second;
    for (BaseCharacter* f : fighters_) {
        if (!f->effectSpam) continue;
        f->effectSpam->AddNewTemplate(kBlastTemplate, kLiveBlasts, kLiveBlasts * 2);
        MakeAheadForTheLoad(*f);
    }
}

void BlastStorm::MakeAheadForTheLoad(BaseCharacter& f) {
    bx::Pools& pools = world_->pools();
    for (HitDataIndexName hit : {HitDataIndexName::NORMAL_MOVE, HitDataIndexName::ULTIMATE_MOVE_0})
        if (const HitData* h = f.GetHitData(hit); h && !h->hitFx.empty())
            pools.Preload(GameConfig::EFFECT_POOL_NAME, h->hitFx, kLiveBlasts / 2);
    const FighterEffectSpam& fx = *f.effectSpam;
    for (const FighterEffectItem* aura :
         {&fx.auraTemplate, &fx.chargeKiGround1Template, &fx.chargeKiGround2Template})
        if (!aura->templatePath.empty()) pools.Preload(GameConfig::EFFECT_POOL_NAME, aura->templatePath, 3);
    if (!fx.moveFXTemplate.templatePath.empty())
        pools.Preload(GameConfig::EFFECT_POOL_NAME, fx.moveFXTemplate.templatePath, 6);
}

void BlastStorm::TopUp() {
    for (int i = 0; i < kLiveBlasts; ++i) {
        bx::GameObject* blast = world_->Resolve(blasts_[size_t(i)]);
        // A handle that no longer resolves and a blast that is inactive both count as a free slot.
        if (blast && blast->activeSelf()) continue;
        // The counter advances even if the spawn fails, so the next free slot tries the other
        // side.
        const bool fromFirst = (next_++ % 2) == 0;
        BaseCharacter* owner = fighters_[fromFirst ? 0 : 1];
        if (!owner || !owner->effectSpam) continue;
        // Uses the counter after its increment: 27 for the first blast, 34 for the second, within
        // 20 to 109.
        const float height = 20.0f + float((next_ * 7) % 90);
        blast = owner->effectSpam->SpawnTemplateAt(kBlastTemplate, {fromFirst ? -150.0f : 150.0f, height, 0});
        if (!blast) continue;
        blast->SetRotation(fromFirst ? 0.0f : 180.0f);
        if (auto* skill = blast->GetComponent<BaseSkill>()) skill->StartSkill(owner);
        blasts_[size_t(i)] = blast->handle();
    }
}
