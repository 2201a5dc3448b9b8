#pragma once
// What the effect spawner asks of the fighter's sound set. The fighter's AudioHandle implements
// it, so effects can sound without this layer depending on the fighter's.
enum class EffectSound {
    JUMP,             // landing dust
    KI_CHARGE_START,  // the aura lights up
    KI_CHARGE_LOOP,   // held while the aura burns
};

class IEffectSound {
public:
    virtual ~IEffectSound() = default;
    virtual void PlayEffectSound(EffectSound sound) = 0;
    // Fades the sound out instead of cutting it.
    virtual void StopEffectSoundSmooth(EffectSound sound) = 0;
};
