/*
 * Pushes a record into an audio source in two parts: clip and loop flag as soon as either the
 * record or the source changes, volume and pitch only at Play. Without a source every call is a
 * no-op.
 */
#include "fighter/sound/Sound.h"

#include "platform/audio/AudioSource.h"

void Sound::SetSoundData(const SoundData& _data) {
    soundData = _data;
    ApplyRecord();
}

void Sound::SetSource(bx::AudioSource* _source) {
    source = _source;
    ApplyRecord();
}

void Sound::ApplyRecord() {
    if (!source) return;
    source->SetClip(soundData.clip);
    source->SetLoop(soundData.isLoop);
}

void Sound::Play() {
    if (!source) return;
    // The fade ends first, otherwise one left by StopSmooth would go on lowering the volume set
    // next.
    source->StopFade();
    source->SetVolume(soundData.volume);
    source->SetPitch(soundData.pitch);
    source->Play();
}

void Sound::Stop() {
    if (source) source->Stop();
}

void Sound::StopSmooth() {
    if (source) source->FadeVolume(0, kStopSmoothSeconds, bx::FadeClock::Scaled, /*stopWhenDone=*/true);
}

void Sound::Pause() {
    if (source) source->Pause();
}

void Sound::Resume() {
    if (source) source->Resume();
}
