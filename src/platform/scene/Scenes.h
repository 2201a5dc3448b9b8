#pragma once
// Scenes by index. A scene is a builder function that creates its objects. Loading destroys every
// object not marked to survive scene changes (OnDestroy is called) and then runs the builder, at
// the end of the current frame. An asynchronous load reports progress from 0 to 1 over frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bx {

class World;

using SceneBuilder = std::function<void(World&)>;

struct SceneLoad {
    int sceneIndex = -1;
    float progress = 0;  // 0..1; 0.9 means ready and waiting for allowSceneActivation
    bool isDone = false;
    bool allowSceneActivation = true;
};

class Scenes {
public:
    explicit Scenes(World& world);

    void Register(int index, std::string name, SceneBuilder builder);
    bool IsRegistered(int index) const;

    // Switches at the end of this frame. False (logged) for an unknown index.
    bool LoadScene(int index);
    // Switches after a few frames of loading; the returned record shows progress.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index, int frames = 10);

    int activeScene() const { return active_; }
    const std::string& SceneName(int index) const;

    // Called by the world at the end of each frame.
    void EndOfFrame();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void Activate(int index);

    World& world_;
    std::vector<Entry> scenes_;
    int active_ = -1;
    int pendingSync_ = -1;
    std::shared_ptr<SceneLoad> pendingAsync_;
    int asyncFrames_ = 0;
    int asyncElapsed_ = 0;
};

}  // namespace bx
