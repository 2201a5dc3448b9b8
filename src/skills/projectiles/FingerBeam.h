#pragma once
// The thin beam: its middle piece is stretched between the caps, with its image repeated along
// the stretch (texture scale) so the strip keeps its grain.
#include "skills/projectiles/KiBeam.h"

class FingerBeam : public KiBeam {
public:
    bx::Vec2 textureScale{1, 1};  // y: repeats across the strip; x is set from the stretch

    void ResetSkill() override;
    void ReadFields(bx::FieldReader& fields) override;

protected:
    void LayOut() override;
};
