#pragma once
// What the fuzz targets of the editable files' loaders run on one input, shared with the test
// that replays their corpora. Each input is written where the game would read it (inside a
// throw-away assets root, or as the preferences file) and loaded through the game's own entry
// point, so the parse, the validation and the first use are all covered. Each returns false
// when a property that must hold for every input is broken; a crash, a sanitizer report or an
// uncaught exception is a finding too.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "fighter/data/CharacterInfoLibrary.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/KeyboardInput.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/resources/JsonParse.h"
#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonAnimator.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/storage/Preferences.h"
#include "platform/templates/Templates.h"

namespace fuzz {

namespace fs = std::filesystem;

// The headless frame's drawing: the real renderer into an offscreen surface through the
// software rasteriser, as the screenshots and the headless binary draw.
class OffscreenRenderer {
public:
    OffscreenRenderer() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (sdl_) {
            renderer_ = std::make_unique<bx::Renderer>(sdl_);
            renderer_->SetSoftwareTarget(surface_);
        }
    }
    ~OffscreenRenderer() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bx::Renderer* renderer() { return renderer_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<bx::Renderer> renderer_;
};

class LoaderSandbox;
inline LoaderSandbox*& CurrentSandbox() {
    static LoaderSandbox* current = nullptr;
    return current;
}

// A scratch assets root for the inputs, with the real fighter bases beside them so that
// "extends" resolves. Sets the assets root while it lives and puts the old one back after.
// The fuzz targets keep one for the run, the corpus replay one per test.
class LoaderSandbox {
public:
    LoaderSandbox() : oldRoot_(bx::Resources::Root()) {
        std::string pattern = (fs::temp_directory_path() / "brawlix-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        std::error_code ec;
        fs::create_directories(root_ / "CharacterInfo", ec);
        fs::copy(oldRoot_ / "CharacterInfo" / "Base", root_ / "CharacterInfo" / "Base",
                 fs::copy_options::recursive, ec);
        for (const char* dir : {"Fuzz", "DataTable", "Skeletons", "Sounds"})
            fs::create_directories(root_ / dir, ec);
        bx::Resources::SetRoot(root_);
        brawlix::RegisterGameComponents();
        CurrentSandbox() = this;
    }
    ~LoaderSandbox() {
        CurrentSandbox() = nullptr;
        offscreen_.reset();
        ClearCaches();
        bx::Resources::SetRoot(oldRoot_);
        RemoveFiles();
    }
    LoaderSandbox(const LoaderSandbox&) = delete;
    LoaderSandbox& operator=(const LoaderSandbox&) = delete;

    const fs::path& root() const { return root_; }
    // Removes the scratch files only (for the end of a process, when the caches may be gone).
    void RemoveFiles() const {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    bx::Renderer* renderer() {
        if (!offscreen_) offscreen_ = std::make_unique<OffscreenRenderer>();
        return offscreen_->renderer();
    }

    // Writes an input at an asset path ("Fuzz/Input.json") and forgets everything loaded before.
    fs::path Put(const std::string& relative, const uint8_t* data, size_t size) {
        ClearCaches();
        const fs::path file = root_ / relative;
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

    static void ClearCaches() {
        bx::Resources::ClearCache();
        bx::Templates::ClearCache();
        bx::SkeletonData::ClearCache();
        CharacterInfoLibrary::ClearCache();
        ConfigDataManager::Clear();
    }

private:
    fs::path oldRoot_;
    fs::path root_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

inline LoaderSandbox& Sandbox() {
    return *CurrentSandbox();
}

inline constexpr int kFuzzFrames = 12;  // frames each loaded thing is run and drawn for

// An object template: loaded, built into a world and run for a few frames. A template the
// loader accepts must build.
inline bool TemplateInput(const uint8_t* data, size_t size) {
    Sandbox().Put("Fuzz/Input.json", data, size);
    bx::World world;
    const bool accepted = bx::Templates::Preload("Fuzz/Input");
    bx::GameObject* object = bx::Templates::Instantiate(world, "Fuzz/Input");
    if (accepted != (object != nullptr)) return false;
    for (int i = 0; i < kFuzzFrames; ++i) world.Step();
    return true;
}

// One particle emitter's fields (the component object of an effect template), emitted, moved
// and drawn through the renderer for a few frames.
inline bool ParticleEmitterInput(const uint8_t* data, size_t size) {
    bx::Renderer* renderer = Sandbox().renderer();
    Sandbox().ClearCaches();
    auto fields = bx::ParseJson<bx::Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fields || !fields->is_object()) return true;
    (*fields)["type"] = "ParticleEmitter";
    // Many particles, each covering the screen, are slow rather than wrong: a few, drawn in the
    // last frames only, keep every input quick.
    constexpr int kMostParticles = 16, kDrawnFrames = 3;
    if (auto max = fields->find("maxParticles");
        max == fields->end() || (max->is_number() && *max > kMostParticles))
        (*fields)["maxParticles"] = kMostParticles;
    bx::Json document = {{"name", "Fx"}, {"components", bx::Json::array({*fields})}};
    bx::World world;
    bx::GameObject* object = bx::Templates::InstantiateJson(world, document, "Fuzz/Emitter.json");
    for (int i = 0; i < kFuzzFrames && object; ++i) {
        if (renderer && i == kFuzzFrames - kDrawnFrames) world.AddSystem(renderer);
        world.Step();
    }
    if (renderer) world.RemoveSystem(renderer);
    return object != nullptr;  // a known component type with any fields still builds
}

// A skeleton: loaded, then every animation (up to a few) played, posed and drawn.
inline bool SkeletonInput(const uint8_t* data, size_t size) {
    Sandbox().Put("Skeletons/Fuzz.json", data, size);
    auto skeleton = bx::SkeletonData::Load("Skeletons/Fuzz");
    if (!skeleton) return true;
    const int bones = static_cast<int>(skeleton->bones().size());
    for (const auto& slot : skeleton->slots()) {
        if (slot.bone < 0 || slot.bone >= bones) return false;
    }
    bx::World world;
    auto* animator = world.CreateObject("Figure")->AddComponent<bx::SkeletonAnimator>();
    animator->SetSkeletonData(skeleton);
    bx::DrawList list;
    const size_t animations = std::min<size_t>(skeleton->animations().size(), 4);
    for (size_t a = 0; a < animations; ++a) {
        animator->Play(skeleton->animations()[a].name, a % 2 == 0, true);
        for (int i = 0; i < kFuzzFrames; ++i) {
            world.Step();
            list.Clear();
            animator->Draw(list);
        }
    }
    return true;
}

// A fighter's power-level record, with its bases: never null, and always with the hit records
// the states look up.
inline bool CharacterInfoInput(const uint8_t* data, size_t size) {
    Sandbox().Put("CharacterInfo/Fuzz.json", data, size);
    const CharacterInfo* info = CharacterInfoLibrary::Load("Fuzz");
    return info && !info->hitDataList.empty() && !info->atkData.empty();
}

// The configuration tables: the same text as each of the five tables.
inline bool ConfigTableInput(const uint8_t* data, size_t size) {
    for (int index = 0; index < ConfigDataManager::kTableCount; ++index) {
        Sandbox().Put(std::string(ConfigDataManager::TablePath(index)) + ".json", data, size);
        std::string reason;
        if (!ConfigDataManager::LoadTable(index, &reason) && reason.empty()) return false;
    }
    return true;
}

// The preferences file: whatever it held, what the game saves over it reads back, and a file
// it could not read is moved aside rather than kept in the way.
inline bool PreferencesInput(const uint8_t* data, size_t size) {
    const fs::path dir = Sandbox().root() / "Preferences";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path file = dir / "preferences.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    bx::Preferences prefs(file);
    prefs.GetInt("SoundOn", 1);
    prefs.GetFloat("volume", 1);
    prefs.GetString(bx::KeyboardInput::kPreferencesKey);
    prefs.SetInt("SoundOn", 0);
    if (!prefs.Save()) return false;
    bx::Preferences again(file);
    return again.GetInt("SoundOn", 1) == 0;
}

// A keyboard layout as stored in the preferences: whatever is loaded saves and loads back to
// the same keys.
inline bool KeyboardLayoutInput(const uint8_t* data, size_t size) {
    const fs::path file = Sandbox().root() / "layout-preferences.json";
    std::error_code ec;
    fs::remove(file, ec);
    bx::Preferences prefs(file);
    prefs.SetString(bx::KeyboardInput::kPreferencesKey,
                    std::string(reinterpret_cast<const char*>(data), size));
    bx::KeyboardInput first, second;
    first.LoadLayout(prefs);
    if (!first.SaveLayout(prefs)) return false;
    second.LoadLayout(prefs);
    for (size_t a = 0; a < bx::kKeyActionCount; ++a) {
        for (size_t slot = 0; slot < bx::kKeysPerAction; ++slot) {
            const auto action = static_cast<bx::KeyAction>(a);
            if (first.Key(action, slot) != second.Key(action, slot)) return false;
        }
    }
    return true;
}

// A sound file in any format libsndfile recognises: a decoded clip is within the game's limits.
inline bool SoundClipInput(const uint8_t* data, size_t size) {
    const fs::path file = Sandbox().Put("Sounds/Fuzz.wav", data, size);
    bx::AudioClip clip;
    std::string error;
    if (!bx::DecodeClipFile(file, clip, &error)) return !error.empty();
    return clip.channels >= 1 && clip.channels <= 2 && clip.sampleRate > 0 &&
           clip.sampleRate <= bx::kMaxClipSampleRate && clip.seconds() <= bx::kMaxClipSeconds;
}

}  // namespace fuzz
