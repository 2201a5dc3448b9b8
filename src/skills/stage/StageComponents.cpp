/*
 * Ties the type name written in a template to the component class for each stage decoration.
 * Renaming a string here breaks the templates that still use the old one.
 */
#include "skills/stage/StageComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "skills/stage/Parallax.h"
#include "skills/stage/ParallaxSpr.h"
#include "skills/stage/ScrollTexture.h"
#include "skills/stage/StageObjectMove.h"
#include "skills/stage/UIParallax.h"

void RegisterStageComponents(bx::ComponentRegistry& registry) {
    registry.Register<Parallax>("Parallax");
    registry.Register<UIParallax>("UIParallax");
    registry.Register<ScrollTexture>("ScrollTexture");
    registry.Register<StageObjectMove>("StageObjectMove");
    registry.Register<ParallaxSpr>("ParallaxSpr");
}
