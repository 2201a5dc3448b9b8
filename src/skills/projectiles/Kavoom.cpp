#include "skills/projectiles/Kavoom.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Drawables.h"

void Kavoom::MeasurePieces() {
    KiBeam::MeasurePieces();
    // The strip runs under both caps by a quarter unit each, so no seam shows.
    offsetWidth = startSprWidth + endSprWidth - 0.5f;
}

void Kavoom::LayOut() {
    boxCollider2D->SetSize({currentDistance, height});
    boxCollider2D->SetOffset({currentDistance * 0.5f, 0});
    if (!renderer) return;
    const float thickness = renderer->size.y > 0 ? renderer->size.y : renderer->ImageSize().y;
    renderer->size = {currentDistance - offsetWidth, thickness};  // the strip tiles along its length
}
