#pragma once
// The ears of the scene (on the camera): its volume is the gain over every sound. Without an
// active listener sounds play at their own volume.
#include "platform/core/Component.h"

namespace bx {

class AudioListener : public Component {
public:
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1

    // The listener in charge (the last one enabled), or null.
    static AudioListener* Active() { return active_; }

    // Fields: volume.
    void ReadFields(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply();
    float volume_ = 1;
    uint32_t generation_ = 0;  // Audio generation the gain was last given to
    static AudioListener* active_;
};

}  // namespace bx
