#pragma once
// The straight beam: its middle piece is a tiled strip that lengthens with the beam.
#include "skills/projectiles/KiBeam.h"

class Kavoom : public KiBeam {
public:
    float offsetWidth = 0;  // what the caps take off the strip's length, local units

protected:
    void MeasurePieces() override;
    void LayOut() override;
};
