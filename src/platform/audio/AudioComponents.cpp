/*
 * Binds the three audio component types to the names templates use for them; changing a string
 * here breaks templates that use it.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Music.h"
#include "platform/templates/ComponentRegistry.h"

namespace bx {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    registry.Register<Music>("Music");
}

}  // namespace bx
