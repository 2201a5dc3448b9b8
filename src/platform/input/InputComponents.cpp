/*
 * Registers TouchControls under its name, so the component registry can look it up.
 */
#include "platform/input/InputComponents.h"

#include "platform/input/TouchControls.h"
#include "platform/templates/ComponentRegistry.h"

namespace bx {

void RegisterInputComponents(ComponentRegistry& registry) {
    registry.Register<TouchControls>("TouchControls");
}

}  // namespace bx
