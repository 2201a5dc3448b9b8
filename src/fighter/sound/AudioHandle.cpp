/*
 * Keeps two lists in step: the sounds callers address by SoundIndex, and handles to the scene
 * objects whose AudioSource those sounds point to. InitAudio builds both, LoadAudio only swaps
 * records in place, and the playback calls go through Find, where a muted fighter or an unknown
 * index ends the call. InitAudio has to run first, since LoadAudio cannot grow the set.
 */
#include "fighter/sound/AudioHandle.h"

#include <string>

#include "data/DataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {
spdlog::logger& fighterLog() {
    static spdlog::logger& log = bx::log::Get("fighter");
    return log;
}
}  // namespace

void AudioHandle::InitAudio(const std::vector<SoundData>& _soundList) {
    if (!muteDecided_) {
        isMute = !DataManager::I().isSoundOn();
        muteDecided_ = true;
    }
    if (isMute) return;

    // The old objects and the sounds holding raw pointers to their sources are dropped together,
    // before new ones are made.
    DestroySoundObjects();
    sounds.clear();
    sounds.reserve(_soundList.size());
    soundObjects_.reserve(_soundList.size());
    for (size_t i = 0; i < _soundList.size(); ++i) {
        Sound& sound = sounds.emplace_back(_soundList[i]);
        // Under the fighter, so the sources go with it.
        bx::GameObject* holder =
            world().CreateObject(gameObject().name() + "_sound_" + std::to_string(i), &gameObject());
        soundObjects_.push_back(holder->handle());
        sound.SetSource(holder->AddComponent<bx::AudioSource>());
    }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& _soundList) {
    if (isMute) return;
    if (_soundList.size() > sounds.size()) {
        fighterLog().error("{}: soundData: {} records for a sound set of {}; the extra ones are not played",
                           gameObject().name(), _soundList.size(), sounds.size());
    }
    // With 3 sounds, a list of 5 updates 0 to 2 and drops the rest; a list of 2 leaves sound 2 on
    // its earlier record, still found by its old index.
    for (size_t i = 0; i < _soundList.size() && i < sounds.size(); ++i) sounds[i].SetSoundData(_soundList[i]);
}

// The result points into the sounds vector, so it must not be kept across another InitAudio.
Sound* AudioHandle::Find(SoundIndex index) {
    if (isMute || index == SoundIndex::None) return nullptr;
    for (Sound& sound : sounds) {
        if (sound.soundData.soundIndex == index) return &sound;
    }
    return nullptr;
}

void AudioHandle::PlaySound(SoundIndex _index) {
    if (Sound* sound = Find(_index)) sound->Play();
}

void AudioHandle::StopSound(SoundIndex _index) {
    if (Sound* sound = Find(_index)) sound->Stop();
}

void AudioHandle::StopSoundSmooth(SoundIndex _index) {
    if (Sound* sound = Find(_index)) sound->StopSmooth();
}

void AudioHandle::PauseSound(SoundIndex _index) {
    if (Sound* sound = Find(_index)) sound->Pause();
}

void AudioHandle::ResumeSound(SoundIndex _index) {
    if (Sound* sound = Find(_index)) sound->Resume();
}

void AudioHandle::DestroySoundObjects() {
    for (bx::ObjectHandle handle : soundObjects_) {
        // A holder that is already gone resolves to null and is skipped.
        if (bx::GameObject* holder = world().Resolve(handle)) world().Destroy(holder);
    }
    soundObjects_.clear();
}
