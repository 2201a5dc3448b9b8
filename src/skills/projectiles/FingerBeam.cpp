#include "skills/projectiles/FingerBeam.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Drawables.h"
#include "platform/templates/FieldReader.h"

void FingerBeam::ResetSkill() {
    KiBeam::ResetSkill();
    if (!midPoint) return;
    bx::Vec3 s = midPoint->localScale();
    midPoint->SetLocalScale({1, s.y, s.z});
}

void FingerBeam::LayOut() {
    // The collider reaches a little past the tip: the thin beam's head is wider than its cast.
    boxCollider2D->SetSize({currentDistance + 12, height});
    boxCollider2D->SetOffset({currentDistance * 0.5f + 6, 0});
    // Pushed back under its caps, the middle shrinks to nothing rather than turning inside out.
    const float gap = currentDistance - startSprWidth - endSprWidth;
    const float stretch = midSprWidth > 0 && gap > 0 ? gap / (2 * midSprWidth) : 0.0f;
    const bx::Vec3 s = midPoint->localScale(), p = midPoint->localPosition();
    midPoint->SetLocalScale({stretch, s.y, s.z});
    midPoint->SetLocalPosition({currentDistance * 0.5f - 2, p.y, p.z});
    if (renderer) renderer->textureScale = {stretch, textureScale.y};
}

void FingerBeam::ReadFields(bx::FieldReader& fields) {
    KiBeam::ReadFields(fields);
    fields.Read("textureScale", textureScale);
    if (!(textureScale.y > 0)) {
        fields.Error("textureScale", "y must be above 0; using 1");
        textureScale.y = 1;
    }
}
