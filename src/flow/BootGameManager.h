#pragma once
// The boot scene's component: loads the configuration tables (one a frame), the player profile
// with its daily reset, the save file's records, makes the menu templates ahead (inactive), then
// after a short wait opens the menu scene with "MainMenu", or on the very first launch the
// tutorial match.
//
//   world.CreateObject("[Boot]")->AddComponent<BootGameManager>();
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class BootGameManager : public bx::Component {
public:
    static constexpr float kWaitSeconds = 0.5f;

    // Whether the first launch starts with the tutorial match.
    bool FirstLaunchBattle = true;

    // The menus made ahead at boot (those without a template are logged and skipped).
    static const std::vector<std::string>& PreloadMenus();

    // What boot has done so far, in order: "tables", "profile", "save", "templates", then
    // "menu" or "tutorial" (tests and the benchmark follow it).
    const std::vector<std::string>& steps() const { return steps_; }
    bool prepared() const { return prepared_; }
    bool done() const { return done_; }

protected:
    void Start() override;

private:
    void LoadProfile();
    void Prepare();
    bx::Routine BootRoutine();
    void OpenMainMenu();
    void OpenTutorial();

    std::vector<std::string> steps_;
    bool prepared_ = false;
    bool done_ = false;
};
