// The OpenAL backend on OpenAL Soft's own silent output driver, so it runs without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/core/World.h"

namespace bx::test {
namespace {

class OpenALAudioBackendTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);  // read when OpenAL first opens a device
        std::string error;
        auto backend = OpenALAudioBackend::Open(&error);
        if (!backend) GTEST_SKIP() << error;
        openal_ = &Audio::Shared().Use(std::move(backend));
    }
    OpenALAudioBackend* openal_ = nullptr;
};

TEST_F(OpenALAudioBackendTest, SourcesPlayPauseResumeAndStopOnTheDevice) {
    auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip(kCharge);
    source->SetLoop(true);
    source->SetVolume(0.3f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    source->SetPitch(0);  // clamped: the device refuses a pitch of 0
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(OpenALAudioBackendTest, MissingClipIsSilentOnTheDeviceToo) {
    auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
    source->SetClip("Sounds/Demo/not_there");
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(logs().Contains("Sounds/Demo/not_there", "plays silence"));
}

}  // namespace
}  // namespace bx::test
