#pragma once
// One sound of a fighter's sound set: its authored record and the audio source that plays it.
#include "fighter/data/SoundData.h"

namespace bx {
class AudioSource;
}

class Sound {
public:
    static constexpr float kStopSmoothSeconds = 0.4f;  // fade-out of StopSmooth, game time

    explicit Sound(const SoundData& _data) : soundData(_data) {}

    // A new record (a power level's); the source takes its clip and loop flag.
    void SetSoundData(const SoundData& _data);
    // The source that plays this sound; it takes the record's clip and loop flag.
    void SetSource(bx::AudioSource* _source);

    // From the start, at the record's volume and pitch, ending a fade still running.
    void Play();
    void Stop();
    // Fades the volume to 0 over kStopSmoothSeconds, then stops.
    void StopSmooth();
    void Pause();
    void Resume();

    SoundData soundData;
    bx::AudioSource* source = nullptr;  // owned by its scene object; null until SetSource

private:
    void ApplyRecord();
};
