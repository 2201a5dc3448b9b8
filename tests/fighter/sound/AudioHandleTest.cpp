// The fighter's sound set over the null audio backend: what plays, with which settings, and a
// fighter made while sound is off staying silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "fighter/BaseCharacter.h"
#include "fighter/sound/AudioHandle.h"
#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"

namespace {

using bx::AudioEventKind;

// Drives a fighter's sound set against a backend that records events instead of making sound.
// MakeFighter fixes the sound setting and adds the AudioHandle, then InitAudio turns each record
// into a source on a child object of the fighter. Calls by SoundIndex then go through those
// sources, and the tests compare the backend's event list with the records. The setting has to be
// chosen before the fighter is made, because one made with sound off stays mute even when sound is
// switched on later.
constexpr const char* kHit = "Sounds/Fighters/Common/hit_1";
constexpr const char* kHitAlt = "Sounds/Fighters/Common/hit_1_v2";
constexpr const char* kKiLoop = "Sounds/Fighters/Common/ki_charge_loop";
constexpr const char* kTeleport = "Sounds/Fighters/Common/teleport";

// The order matters to the tests: the looping sound sits at position 1, which the fade test reads
// directly, and the second HIT_1 record comes after the first so that it loses the lookup.
const std::vector<SoundData> kSounds = {
    {SoundIndex::HIT_1, kHit, 0.6f, 1.2f, false},
    {SoundIndex::KI_CHARGE_LOOP, kKiLoop, 0.8f, 1.0f, true},
    {SoundIndex::HIT_1, kHitAlt, 1.0f, 1.0f, false},  // same index: never reached
};

class AudioHandleTest : public bx::test::AudioFixture {
protected:
    AudioHandle* MakeFighter(bool soundOn) {
        // The setting is written before the component is added. It lives in a singleton and could
        // carry over from another test, so each caller states the value it needs.
        DataManager::I().setSoundOn(soundOn);
        fighter_ = world().CreateObject("Player_Test");
        character_ = fighter_->AddComponent<BaseCharacter>();
        return fighter_->AddComponent<AudioHandle>();
    }

    // The tests name their AudioHandle "audio", which hides the fixture's audio() inside them;
    // this second name keeps the backend within reach.
    bx::NullAudioBackend& backend() { return audio(); }

    bx::GameObject* fighter_ = nullptr;
    BaseCharacter* character_ = nullptr;
};

TEST_F(AudioHandleTest, EachRecordGetsANamedSourceUnderTheFighter) {
    AudioHandle* audio = MakeFighter(true);
    audio->InitAudio(kSounds);

    ASSERT_EQ(audio->sounds.size(), kSounds.size());
    EXPECT_FALSE(audio->isMute);
    for (size_t i = 0; i < kSounds.size(); ++i) {
        // The holder's name is the fighter's object name plus the record's position, such as
        // Player_Test_sound_2. It counts records, not indexes, so the second HIT_1 record gets a
        // source of its own as well.
        bx::GameObject* holder = fighter_->FindChild("Player_Test_sound_" + std::to_string(i));
        ASSERT_NE(holder, nullptr) << i;
        EXPECT_EQ(audio->sounds[i].source, holder->GetComponent<bx::AudioSource>());
        EXPECT_EQ(audio->sounds[i].source->clip(), kSounds[i].clip);
        EXPECT_EQ(audio->sounds[i].source->loop(), kSounds[i].isLoop);
    }
}

TEST_F(AudioHandleTest, PlayedSoundsReachTheBackendWithTheRecordsSettingsAndTheFirstOfAnIndexWins) {
    AudioHandle* audio = MakeFighter(true);
    audio->InitAudio(kSounds);

    audio->PlaySound(SoundIndex::HIT_1);
    audio->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    audio->PlaySound(SoundIndex::TELEPORT);  // not in the set
    audio->PlaySound(SoundIndex::None);

    const auto& events = backend().events();
    // Four calls leave two events, because an index outside the set and None are both passed over
    // silently. The ASSERT also keeps the reads of events[0] and events[1] in range.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].clip, kHit);
    EXPECT_FLOAT_EQ(events[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(events[0].pitch, 1.2f);
    EXPECT_FALSE(events[0].loop);
    EXPECT_EQ(events[1].clip, kKiLoop);
    EXPECT_TRUE(events[1].loop);
    // The second HIT_1 record does have a source, so this shows that the lookup stops at the first
    // match and does not play both.
    EXPECT_EQ(backend().Count(AudioEventKind::Play, kHitAlt), 0u);
}

TEST_F(AudioHandleTest, PauseResumeAndStopReachTheSoundOfTheirIndex) {
    AudioHandle* audio = MakeFighter(true);
    audio->InitAudio(kSounds);
    audio->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    audio->PauseSound(SoundIndex::KI_CHARGE_LOOP);
    audio->ResumeSound(SoundIndex::KI_CHARGE_LOOP);
    audio->StopSound(SoundIndex::KI_CHARGE_LOOP);

    const AudioEventKind expected[] = {AudioEventKind::Play, AudioEventKind::Pause, AudioEventKind::Resume,
                                       AudioEventKind::Stop};
    const auto& events = backend().events();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i]) << i;
        EXPECT_EQ(events[i].clip, kKiLoop) << i;
    }
}

TEST_F(AudioHandleTest, StopSmoothFadesOutOverFourTenthsOfASecondThenStops) {
    AudioHandle* audio = MakeFighter(true);
    audio->InitAudio(kSounds);
    audio->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    audio->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    bx::AudioSource* source = audio->sounds[1].source;

    StepSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    // After 0.3 of 0.4 seconds an even fade would be at 0.8 * 0.25 = 0.2. The limit of 0.4 leaves
    // room for frame timing, yet fails if the volume has hardly moved.
    EXPECT_LT(source->volume(), 0.8f * 0.5f);
    // That makes 0.45 seconds in total, a little past the end of the fade.
    StepSeconds(0.15f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend().Count(AudioEventKind::Stop, kKiLoop), 1u);

    // Played again, it is at the record's volume, not the faded one.
    audio->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_FLOAT_EQ(backend().Last(AudioEventKind::Play, kKiLoop)->volume, 0.8f);
}

TEST_F(AudioHandleTest, LoadAudioGivesEachSoundTheNewLevelsRecordAndLogsRecordsWithoutASource) {
    AudioHandle* audio = MakeFighter(true);
    audio->InitAudio({kSounds[0]});
    // Only one source exists. The first new record takes it over from HIT_1; the second has no
    // source left and must be logged instead of getting a new one.
    audio->LoadAudio({{SoundIndex::TELEPORT, kTeleport, 0.5f, 1.0f, false}, kSounds[1]});

    audio->PlaySound(SoundIndex::TELEPORT);
    audio->PlaySound(SoundIndex::HIT_1);           // replaced by the new level's record
    audio->PlaySound(SoundIndex::KI_CHARGE_LOOP);  // has no source
    ASSERT_EQ(backend().events().size(), 1u);
    EXPECT_EQ(backend().events()[0].clip, kTeleport);
    EXPECT_TRUE(logs().Contains("error", "soundData"));
}

TEST_F(AudioHandleTest, FighterMadeWithSoundOffCreatesNoAudioObjectsAndStaysSilent) {
    AudioHandle* audio = MakeFighter(false);
    // Counted after the fighter is made, so its own object is included and only objects added by
    // the audio calls would change the number.
    const size_t objects = world().ObjectCount();
    audio->InitAudio(kSounds);

    EXPECT_TRUE(audio->isMute);
    EXPECT_TRUE(audio->sounds.empty());
    EXPECT_EQ(world().ObjectCount(), objects);
    EXPECT_TRUE(fighter_->children().empty());

    // Sound switched on later changes nothing for this fighter.
    DataManager::I().setSoundOn(true);
    // Each of these calls works on an empty set and must do nothing: no object, no event, no
    // voice.
    audio->InitAudio(kSounds);
    audio->LoadAudio(kSounds);
    audio->PlaySound(SoundIndex::HIT_1);
    audio->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    audio->PauseSound(SoundIndex::KI_CHARGE_LOOP);
    audio->ResumeSound(SoundIndex::KI_CHARGE_LOOP);
    audio->StopSound(SoundIndex::HIT_1);
    EXPECT_EQ(world().ObjectCount(), objects);
    EXPECT_TRUE(backend().events().empty());
    EXPECT_EQ(backend().liveVoices(), 0u);
}

TEST_F(AudioHandleTest, FighterSoundsAndHitSoundsGoThroughItsSoundSet) {
    AudioHandle* audio = MakeFighter(true);
    audio->InitAudio(kSounds);
    character_->InitFighter({});  // links the sibling pieces
    ASSERT_EQ(character_->audioHandle, audio);

    character_->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    HitData hit;
    hit.hitSound = SoundIndex::HIT_1;
    // The fighter that is struck plays the sound: the hit only carries an index, which is looked
    // up in the victim's own set.
    character_->OnGetHit(hit, {});
    EXPECT_EQ(backend().Count(AudioEventKind::Play, kKiLoop), 1u);
    EXPECT_EQ(backend().Count(AudioEventKind::Play, kHit), 1u);
}

}  // namespace
