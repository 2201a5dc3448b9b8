// The interface sounds and music over the null audio backend: the profile's switches, the first
// record of an index winning, music fading across, the menus' buttons reaching the manager, the
// authored table's bad entries, and every sound and music the game names being there.
#include "services/AudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"

namespace {

using bx::AudioEventKind;
using bx::VoiceStatus;
using bx::test::AudioFixture;

class AudioManagerTest : public AudioFixture {
protected:
    // A small table of our own: a duplicate CLICK that must never play, and two musics.
    void SetUp() override {
        AudioFixture::SetUp();
        manager_ = &AudioManager::I();
        manager_->SetRecords(
            {{MenuSoundIndex::CLICK, kBlip, 0.6f, 1.5f},
             {MenuSoundIndex::CLICK, kCharge, 1.0f, 1.0f},
             {MenuSoundIndex::BACK, kCharge, 0.7f, 1.0f}},
            {{MusicIndex::MAIN, kCalm, 0.8f, 1.0f}, {MusicIndex::BATTLE, kBattle, 1.0f, 1.0f}});
        audio().ClearEvents();
    }

    AudioManager& manager() { return *manager_; }
    bx::NullAudioBackend::Voice VoiceOf(const char* clip) {
        const bx::AudioEvent* play = audio().Last(AudioEventKind::Play, clip);
        return play ? audio().VoiceState(play->voice) : bx::NullAudioBackend::Voice{};
    }
    bool Playing(const char* clip) { return VoiceOf(clip).status == VoiceStatus::Playing; }

    AudioManager* manager_ = nullptr;
};

TEST_F(AudioManagerTest, PlaysTheFirstRecordOfAnIndexWithItsVolumeAndPitch) {
    manager().PlaySound(MenuSoundIndex::CLICK);
    ASSERT_EQ(audio().Count(AudioEventKind::Play), 1u);
    const bx::AudioEvent* play = audio().Last(AudioEventKind::Play);
    EXPECT_EQ(play->clip, kBlip);
    EXPECT_FLOAT_EQ(play->volume, 0.6f);
    EXPECT_FLOAT_EQ(play->pitch, 1.5f);
    EXPECT_FALSE(play->loop);

    // An index without a record, and None, play nothing.
    manager().PlaySound(MenuSoundIndex::KO);
    manager().PlaySound(MenuSoundIndex::None);
    manager().PlayMusic(MusicIndex::ARCADE);
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 1u);
    EXPECT_EQ(manager().currentMusic, MusicIndex::None);
}

TEST_F(AudioManagerTest, TheSwitchesSilenceSoundsAndMusicAtOnce) {
    manager().PlaySound(MenuSoundIndex::BACK);  // a one-second clip
    manager().PlayMusic(MusicIndex::MAIN);
    Step();
    ASSERT_TRUE(Playing(kCharge));
    ASSERT_TRUE(Playing(kCalm));

    manager().SetSoundOn(false);
    EXPECT_FALSE(DataManager::I().isSoundOn());
    EXPECT_FALSE(Playing(kCharge)) << "the sound goes in the same call, not after a fade";
    EXPECT_TRUE(Playing(kCalm));
    manager().SetMusicOn(false);
    EXPECT_FALSE(DataManager::I().isMusicOn());
    EXPECT_FALSE(Playing(kCalm));

    // While off nothing starts, and the last music started stays the current one.
    audio().ClearEvents();
    manager().PlaySound(MenuSoundIndex::CLICK);
    manager().PlayMusic(MusicIndex::BATTLE);
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 0u);
    EXPECT_EQ(manager().currentMusic, MusicIndex::MAIN);

    // Back on, playing works again; turning music on starts nothing by itself.
    manager().SetSoundOn(true);
    manager().SetMusicOn(true);
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 0u);
    manager().PlaySound(MenuSoundIndex::CLICK);
    manager().PlayMusic(MusicIndex::BATTLE);
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 2u);
    EXPECT_EQ(manager().currentMusic, MusicIndex::BATTLE);
}

TEST_F(AudioManagerTest, StoppingThenStartingMusicCrossFadesInRealTime) {
    manager().PlayMusic(MusicIndex::MAIN);
    const bx::AudioEvent* start = audio().Last(AudioEventKind::Play, kCalm);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->loop);
    EXPECT_FLOAT_EQ(start->volume, 0) << "music rises from silence";
    StepSeconds(AudioManager::kMusicFadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(VoiceOf(kCalm).settings.volume, 0.8f);

    // A paused game does not hold the fade: it runs on real time.
    world().SetTimeScale(0);
    manager().StopMusic();
    manager().PlayMusic(MusicIndex::BATTLE);
    EXPECT_EQ(manager().currentMusic, MusicIndex::BATTLE);
    StepSeconds(AudioManager::kMusicFadeSeconds / 2);
    const float outgoing = VoiceOf(kCalm).settings.volume, incoming = VoiceOf(kBattle).settings.volume;
    EXPECT_NEAR(outgoing, 0.4f, 0.05f);
    EXPECT_NEAR(incoming, 0.5f, 0.05f);
    EXPECT_TRUE(Playing(kCalm) && Playing(kBattle)) << "both sound during the cross-fade";

    StepSeconds(AudioManager::kMusicFadeSeconds / 2 + 0.05f);
    EXPECT_FALSE(Playing(kCalm)) << "the old music stops once faded out";
    EXPECT_TRUE(Playing(kBattle));
    EXPECT_FLOAT_EQ(VoiceOf(kBattle).settings.volume, 1.0f);
}

TEST_F(AudioManagerTest, StartingMusicLeavesTheOneAlreadyPlaying) {
    manager().PlayMusic(MusicIndex::MAIN);
    manager().PlayMusic(MusicIndex::BATTLE);
    StepSeconds(1);
    EXPECT_TRUE(Playing(kCalm));
    EXPECT_TRUE(Playing(kBattle));

    // With music switched off, StopMusic still stops the last music started.
    DataManager::I().setMusicOn(false);
    manager().StopMusic();
    StepSeconds(AudioManager::kMusicFadeSeconds + 0.05f);
    EXPECT_FALSE(Playing(kBattle));
    EXPECT_TRUE(Playing(kCalm));
}

TEST_F(AudioManagerTest, ButtonsPlayTheirSoundThroughTheManagerByName) {
    ASSERT_TRUE(bx::Button::clickSoundHook);
    bx::Button::clickSoundHook("BACK");
    bx::Button::clickSoundHook("NO_SUCH_SOUND");
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 1u);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, kCharge), 1u);
    EXPECT_TRUE(logs().Contains("NO_SUCH_SOUND"));

    // A button's click followed by its handler's own sound in the same frame: only the latter.
    Step();
    bx::Button::clickSoundHook("CLICK");
    EXPECT_TRUE(Playing(kBlip));
    manager().PlaySound(MenuSoundIndex::BACK);
    EXPECT_FALSE(Playing(kBlip));
    EXPECT_TRUE(Playing(kCharge));
    Step();  // the next frame's sound leaves it be
    manager().PlaySound(MenuSoundIndex::CLICK);
    EXPECT_TRUE(Playing(kBlip));
    EXPECT_TRUE(Playing(kCharge));

    world().Destroy(&manager().gameObject());
    Step();
    EXPECT_FALSE(bx::Button::clickSoundHook) << "no hook into a manager that is gone";
}

// The authored table read from a throw-away assets folder.
class AudioRecordsTest : public AudioFixture {
protected:
    void Write(const std::string& text) {
        bx::Resources::SetRoot(dir_.path());
        const auto file = dir_.path() / "Sounds" / "AudioManager.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    bx::test::TempDir dir_;
};

TEST_F(AudioRecordsTest, BadEntriesAreLoggedByFieldAndLeftOut) {
    Write(R"({
      "sounds": [
        {"soundIndex": "CLICK", "clip": "Sounds/Menu/click"},
        {"soundIndex": "LOUD", "clip": "Sounds/Menu/back"},
        {"soundIndex": "BACK"},
        {"soundIndex": "KO", "clip": "Sounds/Menu/ko", "volume": 3, "pitch": -1},
        7
      ],
      "musics": {"musicIndex": "MAIN"}
    })");
    std::vector<MenuSound> sounds;
    std::vector<Music> musics;
    AudioManager::ReadRecords(AudioManager::kRecordsPath, sounds, musics);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].soundIndex, MenuSoundIndex::CLICK);
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.7f) << "defaults where the record says nothing";
    EXPECT_FLOAT_EQ(sounds[0].pitch, 1.0f);
    EXPECT_EQ(sounds[1].soundIndex, MenuSoundIndex::KO);
    EXPECT_FLOAT_EQ(sounds[1].volume, 1.0f);
    EXPECT_FLOAT_EQ(sounds[1].pitch, 1.0f);
    EXPECT_TRUE(musics.empty());
    for (const char* field : {"sounds[1].soundIndex", "sounds[2].clip", "sounds[3].volume", "sounds[3].pitch",
                              "sounds[4].soundIndex", "'musics'"})
        EXPECT_TRUE(logs().Contains("Sounds/AudioManager.json", field)) << field;
}

TEST_F(AudioRecordsTest, AMissingTableLeavesTheGameSilentButRunning) {
    Write("{");  // not JSON
    AudioManager& manager = AudioManager::I();
    EXPECT_TRUE(manager.sounds.empty());
    EXPECT_TRUE(logs().Contains("Sounds/AudioManager"));
    manager.PlaySound(MenuSoundIndex::CLICK);
    manager.PlayMusic(MusicIndex::MAIN);
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 0u);
}

// The shipped table: every interface sound and music the game names has a record whose clip
// decodes, and the music loops.
class AudioContentTest : public AudioFixture {};

TEST_F(AudioContentTest, EveryNamedSoundAndMusicIsShippedAndLoads) {
    AudioManager& manager = AudioManager::I();
    const auto loads = [](const std::string& clip) {
        const bx::AudioClip& decoded = bx::Audio::Shared().Clip(bx::Audio::Shared().LoadClip(clip));
        return decoded.loaded && decoded.seconds() > 0.01;
    };
    for (int i = 0; i < kMenuSoundCount; ++i) {
        const auto index = static_cast<MenuSoundIndex>(i);
        SCOPED_TRACE(std::string(NameOf(index)));
        const MenuSound* sound = manager.FindSound(index);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(loads(sound->clip)) << sound->clip;
    }
    for (int i = 0; i < kMusicCount; ++i) {
        const auto index = static_cast<MusicIndex>(i);
        SCOPED_TRACE(std::string(NameOf(index)));
        const Music* music = manager.FindMusic(index);
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(loads(music->clip)) << music->clip;
        EXPECT_GT(bx::Audio::Shared().Clip(bx::Audio::Shared().LoadClip(music->clip)).seconds(), 5.0);
        ASSERT_NE(music->source, nullptr);
        EXPECT_TRUE(music->source->loop());
    }
}

}  // namespace
