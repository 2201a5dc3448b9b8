#pragma once
// The changing state of one figure made from shared SkeletonData: each bone's local values and
// world transform, and each slot's attachment and colour. Every array is sized when the data is
// set, so posing and drawing never allocate.
#include <memory>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace bx {

// A 2D affine transform: world = (a*x + b*y + x0, c*x + d*y + y0).
struct BoneTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float x = 0, y = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    // Mean length scale, for radii (always positive, also when mirrored).
    float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // A translation, rotation (degrees) and scale.
    static BoneTransform Make(Vec2 position, float degrees, Vec2 scale);
    BoneTransform operator*(const BoneTransform& child) const;
};

struct BoneLocal {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
};

struct SlotState {
    int attachmentName = -1;  // -1: empty
    int attachment = -1;      // resolved for the current skin; -1: nothing to draw
    Color color = Color::White();
};

class SkeletonPose {
public:
    // Sizes every array for the data and puts it in the setup pose with the default skin.
    void Init(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Changes the skin and puts every slot back to its setup attachment and colour; false (and no
    // change) for an unknown skin.
    bool SetSkin(int skin);
    int skin() const { return skin_; }

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Sets a slot's attachment by name index (-1 empties it), resolved through the skin.
    void SetAttachment(int slot, int attachmentName);

    // Poses the bones from the setup pose plus the animation at time t (seconds) and applies its
    // slot keys.
    void Apply(const AnimationData& animation, float t);

    // World transforms from the local values under root (the object's transform).
    void UpdateWorld(const BoneTransform& root);

    const std::vector<BoneLocal>& locals() const { return locals_; }
    std::vector<BoneLocal>& locals() { return locals_; }
    const std::vector<BoneTransform>& world() const { return world_; }
    const std::vector<SlotState>& slots() const { return slots_; }

    // World position of a bone's origin and of its tip (origin + length along its x axis).
    Vec2 BoneOrigin(int bone) const;
    Vec2 BoneTip(int bone) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    int skin_ = 0;
    std::vector<BoneLocal> locals_;
    std::vector<BoneTransform> world_;
    std::vector<SlotState> slots_;
};

}  // namespace bx
