#pragma once
// Registers the battle camera's components for templates ("CameraShake",
// "OrthographicCameraControl", "PerspectiveCameraControl").
namespace bx {
class ComponentRegistry;
}

void RegisterCameraComponents(bx::ComponentRegistry& registry);
