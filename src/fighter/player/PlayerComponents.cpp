/*
 * Ties the player fighter's class to the name its template uses.
 */
#include "fighter/player/PlayerComponents.h"

#include "fighter/player/PlayerControl.h"
#include "platform/templates/ComponentRegistry.h"

void RegisterPlayerComponents(bx::ComponentRegistry& registry) {
    registry.Register<PlayerControl>("PlayerControl");
}
