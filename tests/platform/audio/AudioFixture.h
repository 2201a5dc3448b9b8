#pragma once
// A headless world with a fresh null audio backend and an empty clip cache per test.
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/WorldFixture.h"

namespace bx::test {

class AudioFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Audio::Shared().ClearClips();
        backend_ = &Audio::Shared().Use(std::make_unique<NullAudioBackend>());
    }
    void TearDown() override {
        WorldFixture::TearDown();  // sources go while their backend still exists
        Audio::Shared().ClearClips();
    }

    NullAudioBackend& audio() { return *backend_; }

    static constexpr const char* kBlip = "Sounds/Demo/blip";            // 0.12 s
    static constexpr const char* kCharge = "Sounds/Demo/charge_loop";   // 1 s
    static constexpr const char* kCalm = "Sounds/Demo/music_calm";      // 4 s
    static constexpr const char* kBattle = "Sounds/Demo/music_battle";  // 2 s

private:
    NullAudioBackend* backend_ = nullptr;
};

}  // namespace bx::test
