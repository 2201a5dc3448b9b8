/*
 * Binds the two component classes to the string keys by which the registry will know them.
 */
#include "opponent/OpponentComponents.h"

#include "opponent/AIControl.h"
#include "opponent/NpcControl.h"
#include "platform/templates/ComponentRegistry.h"

void RegisterOpponentComponents(bx::ComponentRegistry& registry) {
    registry.Register<NpcControl>("NpcControl");
    registry.Register<AIControl>("AIControl");
}
