#pragma once
// A headless world with a fresh null audio backend per test (the clip cache starts empty, as the
// world fixture resets it).
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/WorldFixture.h"

namespace bx::test {

class AudioFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        backend_ = &Audio::Shared().Use(std::make_unique<NullAudioBackend>());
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
