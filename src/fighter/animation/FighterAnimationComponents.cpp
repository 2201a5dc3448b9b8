/*
 * Binds the template names of the animation driver and the audio component to their classes in the
 * registry.
 */
#include "fighter/animation/FighterAnimationComponents.h"

#include "fighter/animation/BonvexAnimator.h"
#include "fighter/sound/AudioHandle.h"
#include "platform/templates/ComponentRegistry.h"

void RegisterFighterAnimationComponents(bx::ComponentRegistry& registry) {
    registry.Register<BonvexAnimator>("BonvexAnimator");
    registry.Register<AudioHandle>("AudioHandle");
}
