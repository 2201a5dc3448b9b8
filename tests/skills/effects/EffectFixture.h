#pragma once
// A headless world with the effect components registered and one fighter shaped as the fighter
// template builds it (root, "BODY", "BODY/SPRITE") carrying a FighterEffectSpam and a sound set
// that records what it was asked to play.
#include <string>
#include <utility>
#include <vector>

#include "framework/GameConfig.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/pool/Pools.h"
#include "platform/render/Drawables.h"
#include "platform/templates/ComponentRegistry.h"
#include "skills/effects/EffectComponents.h"
#include "skills/effects/EffectPool.h"
#include "skills/effects/FighterEffectSpam.h"
#include "support/WorldFixture.h"

namespace bx::test {

class RecordingSound : public Component, public IEffectSound {
public:
    std::vector<std::pair<std::string, EffectSound>> calls;  // "play" or "stop", sound
    void PlayEffectSound(EffectSound sound) override { calls.emplace_back("play", sound); }
    void StopEffectSoundSmooth(EffectSound sound) override { calls.emplace_back("stop", sound); }
};

// The effect components registered, nothing read yet: a template's first load is the test's.
class EffectWorld : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterParticleComponents(ComponentRegistry::Shared());
        RegisterRenderComponents(ComponentRegistry::Shared());
        RegisterEffectComponents(ComponentRegistry::Shared());
    }
};

class EffectFixture : public EffectWorld {
protected:
    static constexpr std::string_view kPool = GameConfig::EFFECT_POOL_NAME;

    void SetUp() override {
        EffectWorld::SetUp();
        spam = MakeFighter("PLAYER", {0, 0, 0}, &sound);
    }

    FighterEffectSpam* MakeFighter(const std::string& name, Vec3 at, RecordingSound** soundOut = nullptr) {
        GameObject* root = world().CreateObject(name);
        root->SetPosition(at);
        GameObject* body = world().CreateObject("BODY", root);
        world().CreateObject("SPRITE", body)->SetLocalPosition({0, 0.1f, 0});
        auto* recorder = root->AddComponent<RecordingSound>();
        if (soundOut) *soundOut = recorder;
        auto* fx = root->AddComponent<FighterEffectSpam>();
        fx->Init();
        return fx;
    }

    GameObject* body() const { return spam->_trans; }
    size_t Available(std::string_view templatePath) { return world().pools().Available(kPool, templatePath); }
    static bool InPool(GameObject* o) {
        auto* member = o ? o->GetComponent<PoolMember>() : nullptr;
        return member && member->inPool;
    }
    std::vector<GameObject*> Shown() {
        std::vector<GameObject*> out;
        for (ObjectHandle h : spam->objectSpawn) out.push_back(world().Resolve(h));
        return out;
    }

    FighterEffectSpam* spam = nullptr;
    RecordingSound* sound = nullptr;
};

}  // namespace bx::test
