#pragma once
// Registers the stage decoration components for templates ("Parallax", "UIParallax",
// "ScrollTexture", "StageObjectMove", "ParallaxSpr").
namespace bx {
class ComponentRegistry;
}

void RegisterStageComponents(bx::ComponentRegistry& registry);
