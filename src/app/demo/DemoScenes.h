#pragma once
// The demo scenes that `brawlix demo --scene NAME` can build, registered at start-up by name so
// the command does not need to know each one. A builder fills an empty world.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bx {

class World;

using DemoSceneBuilder = std::function<void(World&)>;

// Adds (or replaces) a scene.
void RegisterDemoScene(std::string name, DemoSceneBuilder builder, std::string description = {});
// Null when no scene has that name.
const DemoSceneBuilder* FindDemoScene(std::string_view name);
// Names in alphabetical order.
std::vector<std::string> DemoSceneNames();

// The engine's own scenes: "core" (the engine demo, drawn) and "render" (shapes, sprites, text).
void RegisterRenderDemoScenes();
void BuildCoreDemoScene(World& world);
void BuildRenderDemo(World& world);

// Each presentation piece's scene, in src/app/demo/<Name>Demo.cpp; registered by name
// ("widgets", "skeleton", "particles", "audio", "controls") from main once it exists.
void BuildWidgetsDemo(World& world);
void BuildSkeletonDemo(World& world);
void BuildParticlesDemo(World& world);
void BuildAudioDemo(World& world);
void BuildControlsDemo(World& world);

}  // namespace bx
