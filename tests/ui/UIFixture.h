#pragma once
// A headless world with the game's components registered, for the menu and dialog stacks: the
// shipped dialog templates, or the small test menus of tests/ui/data (a menu that records how the
// stack called it).
#include <gtest/gtest.h>

#include <string>

#include "flow/GameComponents.h"
#include "platform/resources/Resources.h"
#include "platform/templates/ComponentRegistry.h"
#include "support/WorldFixture.h"
#include "ui/BaseDialog.h"
#include "ui/BaseUIMenu.h"
#include "ui/IFightPause.h"

namespace ui_test {

// A menu that remembers what the stack did to it.
class RecordingMenu : public BaseUIMenu {
public:
    int preloads = 0;
    int updates = 0;
    bool lastParamsNull = true;
    int lastParam = 0;  // the first parameter, when it was an int

    void Preload() override { ++preloads; }
    void UpdateUI() override { ++updates; }
    void Init(const UIParams* params) override {
        lastParamsNull = params == nullptr;
        if (params && !params->empty() && (*params)[0].type() == typeid(int))
            lastParam = std::any_cast<int>((*params)[0]);
    }
};

// A dialog that counts its hooks.
class RecordingDialog : public BaseDialog {
public:
    int setups = 0, walkIns = 0, walkOuts = 0;
    void Setup(const DialogParams*) override { ++setups; }
    void WalkIn() override { ++walkIns; }
    void WalkOut() override { ++walkOuts; }
};

// Stands for the match: counts what pausing told it.
class PauseProbe : public bx::Component, public IFightPause {
public:
    int pauses = 0, resumes = 0;
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }
};

class UIFixture : public bx::test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        brawlix::RegisterGameComponents();
        bx::ComponentRegistry::Shared().Register<RecordingMenu>("RecordingMenu");
        bx::ComponentRegistry::Shared().Register<RecordingDialog>("RecordingDialog");
    }
    // The test menus' folder as the assets root.
    static void UseTestMenus() { bx::Resources::SetRoot(std::string(BRAWLIX_TEST_DATA) + "/ui/data"); }
};

}  // namespace ui_test
