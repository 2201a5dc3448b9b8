/*
 * Checks how music moves from one track to the next, by stepping the world and reading the volumes
 * of the two tracks and the backend's events. Track 0 is the one that was asked for last, and
 * track 1 the one on its way out. A cross-fade therefore moves the old music from 0 to 1 and
 * starts the new one at 0. Half a second is 30 steps.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Music.h"
#include "platform/core/World.h"

namespace bx::test {
namespace {

class MusicTest : public AudioFixture {
protected:
    Music* MakeMusic() { return world().CreateObject("music")->AddComponent<Music>(); }
};

TEST_F(MusicTest, CrossFadeMovesBothTracksLinearlyAndStopsTheOldOne) {
    Music* music = MakeMusic();
    music->SetVolume(0.8f);
    music->Play(kCalm);
    EXPECT_FLOAT_EQ(music->TrackVolume(0), 0.8f);

    music->CrossFade(kBattle, 1.0f);
    EXPECT_EQ(music->current(), kBattle);
    const AudioEvent* battle = audio().Last(AudioEventKind::Play, kBattle);
    ASSERT_NE(battle, nullptr);
    // The new track starts at once but silent, and its volume then rises with the steps.
    EXPECT_FLOAT_EQ(battle->volume, 0);
    EXPECT_TRUE(battle->loop);

    Step(30);  // half way
    // Both are at half of the music's own volume: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(music->TrackVolume(0), 0.4f, 0.01f);
    EXPECT_NEAR(music->TrackVolume(1), 0.4f, 0.01f);
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, kCalm), 0u);

    // One frame past the second the fade takes; by then the old track must have been stopped, not
    // just silenced.
    Step(31);
    EXPECT_FLOAT_EQ(music->TrackVolume(0), 0.8f);
    EXPECT_FLOAT_EQ(music->TrackVolume(1), 0);
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, kCalm), 1u);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(music->fading());
}

TEST_F(MusicTest, CrossFadeRunsOnWhileTheGameIsPaused) {
    Music* music = MakeMusic();
    music->Play(kCalm);
    // At time scale 0 scaled time stands still, so the fade can only finish on unscaled time.
    world().SetTimeScale(0);
    music->CrossFade(kBattle, 0.5f);
    Step(31);
    EXPECT_FLOAT_EQ(music->TrackVolume(0), 1);
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, kCalm), 1u);
}

TEST_F(MusicTest, AskingForTheTrackAlreadyPlayingDoesNotRestartIt) {
    Music* music = MakeMusic();
    music->Play(kCalm);
    music->CrossFade(kCalm, 1.0f);
    EXPECT_EQ(audio().Count(AudioEventKind::Play, kCalm), 1u);
    EXPECT_FALSE(music->fading());
}

TEST_F(MusicTest, CrossFadeDuringACrossFadeDropsTheOldestTrack) {
    Music* music = MakeMusic();
    music->Play(kCalm);
    music->CrossFade(kBattle, 1.0f);
    Step(30);
    music->CrossFade(kCharge, 1.0f);
    // The calm track that was on its way out goes at once; battle fades from where it was.
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, kCalm), 1u);
    EXPECT_NEAR(music->TrackVolume(1), 0.5f, 0.01f);
    Step(30);
    EXPECT_NEAR(music->TrackVolume(0), 0.5f, 0.01f);
    // Battle was at 0.5 when the second fade began, and half of that fade leaves 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(music->TrackVolume(1), 0.25f, 0.01f);
}

TEST_F(MusicTest, StopWithAFadeSilencesThenStops) {
    Music* music = MakeMusic();
    music->Play(kCalm);
    music->Stop(0.5f);
    Step(15);
    // With no new track coming in, the one that is stopping stays track 0 while it fades.
    EXPECT_NEAR(music->TrackVolume(0), 0.5f, 0.01f);
    Step(16);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(music->current().empty());
    EXPECT_EQ(audio().Count(AudioEventKind::Stop, kCalm), 1u);
}

TEST_F(MusicTest, ListenerVolumeIsTheGainOverEverything) {
    auto* listener = world().CreateObject("camera")->AddComponent<AudioListener>();
    listener->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(audio().listenerGain(), 0.25f);
    listener->SetEnabled(false);
    // A disabled listener no longer counts, and the gain goes back to 1.
    EXPECT_FLOAT_EQ(audio().listenerGain(), 1.0f);
}

}  // namespace
}  // namespace bx::test
