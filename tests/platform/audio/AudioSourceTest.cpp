/*
 * Checks a sound source from the call on it down to the audio backend. A test puts a source on an
 * object, drives it with its own methods or by stepping the world, and then compares the source's
 * state with the events the null backend recorded. A step is a sixtieth of a second, and sounds
 * end and fades move only as the world is stepped. Clips that cannot be read are checked through
 * the log as well, since they still count as played.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"

namespace bx::test {
namespace {

class AudioSourceTest : public AudioFixture {
protected:
    // The source belongs to its object in the world, so the pointer holds only until that object
    // is destroyed. It makes no sound until Play is called.
    AudioSource* MakeSource(const char* clip) {
        auto* source = world().CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
};

TEST_F(AudioSourceTest, NullBackendRecordsEachCallWithTheClipAndItsSettings) {
    AudioSource* source = MakeSource(kCharge);
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    source->SetLoop(true);

    source->Play();
    source->Pause();
    source->Resume();
    source->Stop();

    const auto& events = audio().events();
    ASSERT_EQ(events.size(), 4u);
    const AudioEventKind kinds[] = {AudioEventKind::Play, AudioEventKind::Pause, AudioEventKind::Resume,
                                    AudioEventKind::Stop};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].kind, kinds[i]) << i;
        // Pause, Resume and Stop carry the clip and settings too, not just Play.
        EXPECT_EQ(events[i].clip, kCharge);
        EXPECT_FLOAT_EQ(events[i].volume, 0.5f);
        EXPECT_FLOAT_EQ(events[i].pitch, 1.5f);
        EXPECT_TRUE(events[i].loop);
    }
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndResumeGoesOnWhileStoppedSoundsIgnoreBoth) {
    AudioSource* source = MakeSource(kCharge);
    // Nothing has been played yet, so neither call may reach the backend.
    source->Pause();
    source->Resume();
    EXPECT_EQ(audio().events().size(), 0u);

    source->Play();
    source->Pause();
    // A paused sound counts as not playing; only IsPaused tells it from a stopped one.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotStopsAtTheEndOfItsClipAndPitchShortensIt) {
    struct Case {
        float pitch;
        int stillPlayingAt, stoppedBy;  // frames
    };
    // The blip lasts 0.12 s: 7.2 frames at pitch 1, 3.6 at pitch 2.
    for (Case c : {Case{1.0f, 7, 8}, Case{2.0f, 3, 4}}) {
        // Both cases share one backend, and the count of Ended below is for one case alone.
        audio().ClearEvents();
        AudioSource* source = MakeSource(kBlip);
        source->SetPitch(c.pitch);
        source->Play();
        Step(c.stillPlayingAt);
        EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
        // The one frame between the two limits, in which the clip must end: 8 - 7 at pitch 1, 4 -
        // 3 at pitch 2.
        Step(c.stoppedBy - c.stillPlayingAt);
        EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(audio().Count(AudioEventKind::Ended, kBlip), 1u);
        world().Destroy(&source->gameObject());
        // Destroying takes effect at the end of a frame, so this step clears the source away
        // before the next case.
        Step();
    }
}

TEST_F(AudioSourceTest, LoopingSoundKeepsPlayingPastItsEnd) {
    AudioSource* source = MakeSource(kBlip);
    source->SetLoop(true);
    source->Play();
    // More than eight times the length of the blip.
    StepSeconds(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio().Count(AudioEventKind::Ended), 0u);
}

TEST_F(AudioSourceTest, PlayingAgainStartsFromTheBeginning) {
    AudioSource* source = MakeSource(kBlip);
    source->Play();
    Step(5);
    // Without a new start the sound would be over after 7.2 frames, before the ten that are
    // stepped in all.
    source->Play();
    Step(5);  // 10 frames after the first play, 5 after the second: still within 0.12 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio().Count(AudioEventKind::Play, kBlip), 2u);
}

TEST_F(AudioSourceTest, MissingClipLogsOnceNamingItAndPlaysSilence) {
    AudioSource* a = MakeSource("Sounds/Demo/no_such_sound");
    AudioSource* b = MakeSource("Sounds/Demo/no_such_sound");
    a->Play();
    b->Play();

    // Two sources asked for the clip, yet the failure is logged once.
    EXPECT_EQ(logs().Count("Sounds/Demo/no_such_sound"), 1u);
    EXPECT_TRUE(logs().Contains("error", "plays silence"));
    // A missing clip is still played as far as the backend is concerned, so the calls can be
    // counted.
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "Sounds/Demo/no_such_sound"), 2u);
    Step();
    EXPECT_FALSE(a->IsPlaying());  // silence has no length
}

TEST_F(AudioSourceTest, UnreadableClipLogsTheFileAndPlaysSilence) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Sounds");
    // The file is there but holds no sound, so the log has to name the file as well as the clip
    // path. The temporary stream closes it at the end of the statement.
    std::ofstream(assets.path() / "Sounds" / "broken.wav") << "not a sound at all";
    Resources::SetRoot(assets.path());

    AudioSource* source = MakeSource("Sounds/broken");
    source->Play();

    EXPECT_TRUE(logs().Contains("Sounds/broken", "broken.wav"));
    EXPECT_TRUE(logs().Contains("plays silence"));
    EXPECT_EQ(audio().Count(AudioEventKind::Play, "Sounds/broken"), 1u);
}

TEST_F(AudioSourceTest, ClipPathsOutsideTheAssetsAreRefused) {
    // A path that climbs out at once, an absolute one, and one that goes into a folder first and
    // then climbs out.
    for (const char* path : {"../tests/CMakeLists.txt", "/etc/passwd", "Sounds/../../secret"}) {
        AudioSource* source = MakeSource(path);
        source->Play();
        EXPECT_TRUE(logs().Contains(path, "assets")) << path;
    }
    // A refused path is handled like a missing clip: each Play is still recorded.
    EXPECT_EQ(audio().Count(AudioEventKind::Play), 3u);
}

TEST_F(AudioSourceTest, FadeReachesItsTargetOnTheChosenClock) {
    struct Case {
        const char* name;
        FadeClock clock;
        float timeScale;
        float expectedEnd;
    };
    const Case cases[] = {
        {"scaled", FadeClock::Scaled, 1, 0.2f},
        {"scaled while paused holds", FadeClock::Scaled, 0, 1.0f},
        {"unscaled while paused runs", FadeClock::Unscaled, 0, 0.2f},
    };
    for (const Case& c : cases) {
        AudioSource* source = MakeSource(kCharge);
        source->SetLoop(true);
        source->Play();
        world().SetTimeScale(c.timeScale);
        source->FadeVolume(0.2f, 0.5f, c.clock);
        // Half of the fade from 1 to 0.2 in half a second: 1 - 0.8 * 0.25 / 0.5 = 0.6. The case
        // that holds has no value on the way, so it is left out below.
        Step(15);  // a quarter second
        if (c.expectedEnd != 1.0f) {
            EXPECT_NEAR(source->volume(), 0.6f, 0.01f) << c.name;
        }
        // Makes 31 frames, one more than the 30 of the fade, so rounding cannot leave it just
        // short of its end.
        Step(16);
        EXPECT_FLOAT_EQ(source->volume(), c.expectedEnd) << c.name;
        // The voice in the backend must follow the fade, not just the number kept in the source.
        EXPECT_FLOAT_EQ(audio().VoiceState(audio().Last(AudioEventKind::Play)->voice).settings.volume,
                        c.expectedEnd)
            << c.name;
        // The cases share one world, so the time scale is put back before the object is cleared
        // away.
        world().SetTimeScale(1);
        world().Destroy(&source->gameObject());
        Step();
    }
}

TEST_F(AudioSourceTest, FadeThatStopsSilencesTheSoundAtItsEnd) {
    AudioSource* source = MakeSource(kCharge);
    source->SetLoop(true);
    source->Play();
    // The last argument makes the source stop once the fade is done. 0.4 s is 24 frames: after 23
    // it still plays, after 25 it has stopped.
    source->FadeVolume(0, 0.4f, FadeClock::Scaled, true);
    Step(23);
    EXPECT_TRUE(source->IsPlaying());
    Step(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0);
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, kCharge), 1u);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSound) {
    AudioSource* source = MakeSource(kCharge);
    source->SetLoop(true);
    source->Play();
    source->gameObject().SetActive(false);
    // No step in between: the sound stops within SetActive.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio().Count(AudioEventKind::Stop), 1u);
}

TEST_F(AudioSourceTest, TemplateSourcePlaysOnAwakeAndBadFieldsAreNamed) {
    ComponentRegistry& registry = ComponentRegistry::Shared();
    // The template names its component by type, so the type has to be registered before the
    // template is read.
    RegisterAudioComponents(registry);
    // The pitch of -2 is the bad field. It alone falls back to 1 and is logged with the template's
    // name; the other fields are kept.
    Json doc = Json::parse(R"({"name": "HUM", "components": [
        {"type": "AudioSource", "clip": "Sounds/Demo/charge_loop", "volume": 0.7, "pitch": -2,
         "loop": true, "playOnAwake": true}]})");
    GameObject* object = Templates::InstantiateJson(world(), doc, "test/Hum.json");
    ASSERT_NE(object, nullptr);
    auto* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);

    // Not a single step has run, so the sound was started while the template was being
    // instantiated.
    EXPECT_TRUE(source->IsPlaying());
    const AudioEvent* play = audio().Last(AudioEventKind::Play);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->clip, kCharge);
    EXPECT_FLOAT_EQ(play->volume, 0.7f);
    EXPECT_FLOAT_EQ(play->pitch, 1.0f);
    EXPECT_TRUE(play->loop);
    EXPECT_TRUE(logs().Contains("test/Hum.json", "pitch"));
}

TEST_F(AudioSourceTest, SourcesCarryOnAfterTheBackendIsReplaced) {
    AudioSource* source = MakeSource(kBlip);
    source->Play();
    // From here on the new backend is asked directly, because audio() still returns the one from
    // SetUp.
    NullAudioBackend& fresh = Audio::Shared().Use(std::make_unique<NullAudioBackend>());
    // The voice belonged to the backend that was replaced, so the source no longer counts as
    // playing until it is played again.
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(fresh.Count(AudioEventKind::Play, kBlip), 1u);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace bx::test
