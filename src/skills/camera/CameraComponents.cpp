/*
 * Ties template names to the battle camera's component classes; the controllers' shared base gets
 * no name, so a template picks one of the two kinds.
 */
#include "skills/camera/CameraComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "skills/camera/CameraShake.h"
#include "skills/camera/OrthographicCameraControl.h"
#include "skills/camera/PerspectiveCameraControl.h"

void RegisterCameraComponents(bx::ComponentRegistry& registry) {
    registry.Register<CameraShake>("CameraShake");
    registry.Register<OrthographicCameraControl>("OrthographicCameraControl");
    registry.Register<PerspectiveCameraControl>("PerspectiveCameraControl");
}
