#pragma once
// Template names of the fighter movement components.
namespace bx {
class ComponentRegistry;
}

// Registers "FighterMoveController2D".
void RegisterFighterMovementComponents(bx::ComponentRegistry& registry);
