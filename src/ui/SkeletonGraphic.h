#pragma once
// A fighter's skeleton drawn inside a RectTransform of the interface: the figure's skin and one
// animation, its feet at the bottom centre of the rect, scaled so that `height` world units fill
// the rect's height. The data is loaded once (SetSkeleton); a frame only poses and draws.
//
//   auto* g = object->AddComponent<SkeletonGraphic>();
//   g->SetSkeleton("Skeletons/Fighter_Standard");  g->SetSkin("daro");  g->Play("idle_1_1");
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonPose.h"
#include "platform/ui/Widget.h"

namespace bx {
struct AnimationData;
class SkeletonData;
}  // namespace bx

class SkeletonGraphic : public bx::Widget {
public:
    float height = 2.4f;  // world units shown over the rect's height
    bool mirror = false;  // faces left
    bx::Color tint = bx::Color::White();

    // False (logged by the loader) when the skeleton cannot be loaded; nothing is drawn then.
    bool SetSkeleton(std::string_view assetPath);
    // False (and the skin stays) for an unknown skin.
    bool SetSkin(std::string_view name);
    // False (and the animation stays) for an unknown animation; restarts it otherwise.
    bool Play(std::string_view name, bool loop = true);
    // Back to the setup pose, no animation.
    void SetToSetupPose();
    bool loaded() const { return data_ != nullptr; }

    void DrawWidget(bx::DrawList& list, const bx::UiDrawContext& context) override;

protected:
    void Update() override;

private:
    std::shared_ptr<const bx::SkeletonData> data_;
    bx::SkeletonPose pose_;
    const bx::AnimationData* animation_ = nullptr;
    float time_ = 0;
    bool loop_ = true;
    std::vector<bx::Vec2> scratch_;
};
