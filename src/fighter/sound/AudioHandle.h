#pragma once
// The fighter's own sound set: one Sound per record of the power level's soundData, each with an
// audio source on a scene object of its own, addressed by SoundIndex. With sound off in the
// player's settings when the set is made, the fighter makes no audio objects and every call
// here does nothing for the rest of its life.
//
//   audioHandle->InitAudio(currentPowerData()->soundData);  // once, when the fighter is built
//   audioHandle->PlaySound(SoundIndex::TELEPORT);
#include <vector>

#include "fighter/data/SoundData.h"
#include "fighter/sound/Sound.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioHandle : public bx::Component {
public:
    std::vector<Sound> sounds;  // one per record, in record order
    bool isMute = false;        // sound was off when InitAudio first ran; fixed from then on

    // Decides isMute on the first call; unless muted, makes sound i and its object
    // (fighter name + "_sound_" + i, a child of the fighter holding an AudioSource) for every
    // record i. A later call replaces the set.
    void InitAudio(const std::vector<SoundData>& _soundList);
    // A power level's records for the existing sounds: sound i takes _soundList[i]. Records
    // beyond the set have no source and are left out (logged).
    void LoadAudio(const std::vector<SoundData>& _soundList);

    // On the first sound whose record has that index; no match (or SoundIndex::None) does nothing.
    void PlaySound(SoundIndex _index);
    void StopSound(SoundIndex _index);
    void StopSoundSmooth(SoundIndex _index);
    void PauseSound(SoundIndex _index);
    void ResumeSound(SoundIndex _index);

private:
    Sound* Find(SoundIndex index);
    void DestroySoundObjects();

    bool muteDecided_ = false;
    std::vector<bx::ObjectHandle> soundObjects_;  // the objects InitAudio made, for a later call
};
