/*
 * Keeps a table of scene builders by index and switches between them at one point of the frame.
 * LoadScene and LoadSceneAsync only record a request; EndOfFrame carries it out through Activate.
 * A direct request is handled before an asynchronous one, and both can activate in the same call.
 */
#include "platform/scene/Scenes.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bx {
namespace {
spdlog::logger& engineLog() {
    static spdlog::logger& log = log::Get("engine");
    return log;
}
}  // namespace

Scenes::Scenes(World& world) : world_(world) {}

void Scenes::Register(int index, std::string name, SceneBuilder builder) {
    if (index < 0) {
        engineLog().error("scene '{}': index {} is negative", name, index);
        return;
    }
    // Indices may come in any order; the gaps hold entries with an empty builder, which
    // IsRegistered reports as absent.
    if (static_cast<size_t>(index) >= scenes_.size()) scenes_.resize(index + 1);
    scenes_[index] = Entry{std::move(name), std::move(builder)};
}

bool Scenes::IsRegistered(int index) const {
    return index >= 0 && static_cast<size_t>(index) < scenes_.size() && scenes_[index].builder;
}

const std::string& Scenes::SceneName(int index) const {
    static const std::string kNone;
    return IsRegistered(index) ? scenes_[index].name : kNone;
}

bool Scenes::LoadScene(int index) {
    if (!IsRegistered(index)) {
        engineLog().error("LoadScene: no scene with index {}", index);
        return false;
    }
    pendingSync_ = index;
    return true;
}

std::shared_ptr<SceneLoad> Scenes::LoadSceneAsync(int index, int frames) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneIndex = index;
    if (!IsRegistered(index)) {
        engineLog().error("LoadSceneAsync: no scene with index {}", index);
        load->isDone = true;
        return load;
    }
    if (pendingAsync_)
        engineLog().warn("LoadSceneAsync({}) replaces the load of scene {}", index,
                         pendingAsync_->sceneIndex);
    pendingAsync_ = load;
    // At least 1, because EndOfFrame divides by it.
    asyncFrames_ = frames < 1 ? 1 : frames;
    asyncElapsed_ = 0;
    return load;
}

void Scenes::EndOfFrame() {
    if (pendingSync_ >= 0) {
        int index = pendingSync_;
        // Cleared before Activate, so a LoadScene made by the builder stays pending for the next
        // call.
        pendingSync_ = -1;
        Activate(index);
    }
    if (pendingAsync_) {
        auto load = pendingAsync_;
        if (asyncElapsed_ < asyncFrames_) ++asyncElapsed_;
        // With 10 frames the fifth call gives 0.9 * 5 / 10 = 0.45; the value stays at 0.9 while
        // activation is held back.
        load->progress = 0.9f * static_cast<float>(asyncElapsed_) / static_cast<float>(asyncFrames_);
        if (asyncElapsed_ >= asyncFrames_ && load->allowSceneActivation) {
            // Released first, so the builder can start another asynchronous load without it being
            // dropped here.
            pendingAsync_.reset();
            Activate(load->sceneIndex);
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
}

void Scenes::Activate(int index) {
    engineLog().debug("loading scene {} '{}'", index, scenes_[index].name);
    world_.DestroySceneObjects();
    active_ = index;
    scenes_[index].builder(world_);
}

}  // namespace bx
