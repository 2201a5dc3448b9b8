/*
 * Keeps one lazily chosen audio backend and a cache of decoded clips, addressed by ids that count
 * from 1. Loading a clip announces it to the backend, and a replacement backend is told of every
 * cached clip again. Whatever makes voices or ids invalid also raises the generation, which
 * holders can compare with the value they saw.
 */
#include "platform/audio/Audio.h"

#include <cstdlib>
#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/audio/WavAudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace bx {
namespace {
spdlog::logger& audioLog() {
    static spdlog::logger& log = log::Get("audio");
    return log;
}

// A variable that is unset and one set to nothing look the same to the caller: both give an empty
// view.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view{};
}

// Advances the backend once per frame, in real time: sounds play on while the game is paused.
class AudioPump final : public Component {
protected:
    void LateUpdate() override { Audio::Shared().Update(world().time().unscaledDeltaTime); }
};
}  // namespace

Audio& Audio::Shared() {
    static Audio audio;
    return audio;
}

Audio::Audio() {
    // Clips are read from under the assets root: another root means other files.
    Resources::OnRootChange([] { Audio::Shared().ClearClips(); });
}

// The WAV request is tested first and so wins over a null backend asked for at the same time. Each
// path ends in UseBackend, so backend_ is set on return.
void Audio::ChooseBackend() {
    if (std::string_view wav = Env("BRAWLIX_AUDIO_WAV"); !wav.empty()) {
        audioLog().info("audio: writing what plays to {}", wav);
        UseBackend(std::make_unique<WavAudioBackend>(std::filesystem::path(std::string(wav))));
        return;
    }
    if (Env("SDL_AUDIODRIVER") == "dummy" || Env("BRAWLIX_AUDIO") == "null") {
        audioLog().info("audio: null backend (no device asked for); sounds are recorded, not heard");
        UseBackend(std::make_unique<NullAudioBackend>());
        return;
    }
    std::string error;
    if (auto openal = OpenALAudioBackend::Open(&error)) {
        audioLog().info("audio: OpenAL on '{}'", openal->deviceName());
        UseBackend(std::move(openal));
        return;
    }
    audioLog().warn("audio: {}; using the null backend, nothing will be heard", error);
    UseBackend(std::make_unique<NullAudioBackend>());
}

AudioBackend& Audio::backend() {
    if (!backend_) ChooseBackend();
    return *backend_;
}

AudioBackend& Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    backend_.reset();  // the old device closes before a new one opens
    backend_ = std::move(backend);
    // Passing null selects the null backend, so the reference returned below is valid.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    for (size_t i = 0; i < clips_.size(); ++i) backend_->ClipLoaded(static_cast<ClipId>(i + 1), clips_[i]);
    ++generation_;
    return *backend_;
}

// The clip cache stays; UseBackend hands those clips to the next backend.
void Audio::Shutdown() {
    backend_.reset();
    ++generation_;
}

// The entry is cached before the file is looked up, so a failing path keeps its silent clip and is
// not tried again. The key is the text as given. The first clip makes the size 1, hence id 1 for
// clips_[0].
ClipId Audio::LoadClip(std::string_view assetPath) {
    if (auto it = byPath_.find(assetPath); it != byPath_.end()) return it->second;
    AudioClip& clip = clips_.emplace_back();
    clip.path = std::string(assetPath);
    const ClipId id = static_cast<ClipId>(clips_.size());
    byPath_.emplace(clip.path, id);

    std::string error;
    std::filesystem::path file = ResolveClipFile(assetPath, &error);
    if (file.empty()) {
        audioLog().error("audio clip '{}': {}; it plays silence", assetPath, error);
    } else if (!DecodeClipFile(file, clip, &error)) {
        audioLog().error("audio clip '{}' ({}): {}; it plays silence", assetPath, file.string(), error);
    }
    backend().ClipLoaded(id, clip);
    return id;
}

const AudioClip& Audio::Clip(ClipId id) const {
    if (id == 0 || id > clips_.size()) return silence_;
    return clips_[id - 1];
}

// The backend resets first, while the clips still exist. Ids then start again at 1, so an old id
// may name a different clip, which is why the generation has to change.
void Audio::ClearClips() {
    if (backend_) backend_->Reset();
    clips_.clear();
    byPath_.clear();
    ++generation_;
}

// Does not choose a backend: until something needs sound, no device is opened.
void Audio::Update(float seconds) {
    if (backend_) backend_->Update(seconds);
}

// Can be called by any number of components, as a world that has a pump is left alone. The pump's
// object is kept across scene loads.
void Audio::Attach(World& world) {
    if (world.FindComponent<AudioPump>(true)) return;
    GameObject* object = world.CreateObject("[AudioPump]");
    world.DontDestroyOnLoad(object);
    object->AddComponent<AudioPump>();
}

}  // namespace bx
