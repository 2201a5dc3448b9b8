/*
 * Ties the movement controller's class to the name that fighter templates use for it.
 */
#include "fighter/movement/FighterMovementComponents.h"

#include "fighter/movement/FighterMoveController2D.h"
#include "platform/templates/ComponentRegistry.h"

void RegisterFighterMovementComponents(bx::ComponentRegistry& registry) {
    registry.Register<FighterMoveController2D>("FighterMoveController2D");
}
