#pragma once
// The audio components that templates can name: AudioSource, AudioListener, Music.
namespace bx {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace bx
