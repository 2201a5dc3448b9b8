/*
 * Checks that a pooled effect with a sound stays out until the longer of its own lifetime and its
 * clip is over, whether or not the pool is muted. A factory builds the effect in code, and the
 * test spawns it once per sound setting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "skills/effects/EffectFixture.h"

namespace bx::test {
namespace {

// An effect that sounds: a 4 s clip on an effect whose own lifetime is 1 s.
class SoundingEffect : public EffectFixture {
protected:
    static constexpr const char* kKey = "test/Sounding";

    void SetUp() override {
        EffectFixture::SetUp();
        Audio::Shared().Use(std::make_unique<NullAudioBackend>());
        // The factory is registered before Preload, which needs it to make the instance for this
        // key.
        world().pools().RegisterFactory(kKey, [](World& w) {
            GameObject* o = w.CreateObject("Sounding");
            o->AddComponent<AudioSource>()->SetClip("Sounds/Demo/music_calm");  // 4 s
            o->AddComponent<AutoPlayAudio>()->lifeTime = 1;
            return o;
        });
        world().pools().Preload(kPool, kKey, 1);
    }
};

TEST_F(SoundingEffect, ItStaysOutForTheLongerClipAndAMutedMatchOnlySilencesIt) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        spam->effectPool->muted = muted;
        GameObject* o = spam->SpawnTemplateAt(kKey, {0, 0, 0});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<AudioSource>()->IsPlaying(), !muted);
        // 3 s is past the 1 s lifetime but short of the 4 s clip. The next 1.1 s brings the total
        // to 4.1 s, past both.
        StepSeconds(3.0f);
        EXPECT_FALSE(InPool(o)) << "returned at its own lifetime, before the clip ended";
        StepSeconds(1.1f);
        EXPECT_TRUE(InPool(o));
    }
}

}  // namespace
}  // namespace bx::test
