#pragma once
// Draws a posed skeleton's attachments into a DrawList, in world space. Shared by the figure
// itself and its afterimage copies.
#include <span>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/skeleton/SkeletonPose.h"

namespace bx {

struct SkeletonDrawOptions {
    DrawState state;              // space World; layer and order of the figure
    Color tint = Color::White();  // multiplies every colour
    bool flat = false;            // every attachment in tint alone (afterimages)
    bool outline = true;          // a darker, slightly larger shape under every limb
    float outlineWidth = 0.025f;  // world units added to each side
    float outlineDarken = 0.3f;   // outline colour = attachment colour x this
};

// scratch holds transformed polygon points; reserve data.maxPolygonPoints() once beforehand.
void DrawSkeleton(DrawList& list, const SkeletonData& data, std::span<const BoneTransform> bones,
                  std::span<const SlotState> slots, const SkeletonDrawOptions& options,
                  std::vector<Vec2>& scratch);

}  // namespace bx
