#pragma once
// Template names of the fighter animation and sound components.
namespace bx {
class ComponentRegistry;
}

// Registers "BonvexAnimator" and "AudioHandle".
void RegisterFighterAnimationComponents(bx::ComponentRegistry& registry);
