#pragma once
// The whole game started headless from its boot scene and drawn offscreen, as the bare command
// starts it: the game's components and scenes, a clock that stands still on 24 December 2026
// until a test moves it, and the tables let go afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/DateTimeHelper.h"
#include "data/SaveGameManager.h"
#include "flow/BootGameManager.h"
#include "flow/ConfigDataManager.h"
#include "flow/GameComponents.h"
#include "flow/MainMenu.h"
#include "flow/MenuScene.h"
#include "match/SceneIndex.h"
#include "platform/core/World.h"
#include "platform/render/RenderFixture.h"
#include "platform/scene/Scenes.h"
#include "ui/CanvasManager.h"
#include "ui/RewardedAds.h"

namespace brawlix::test {

class BootFixture : public bx::test::RenderFixture {
protected:
    // secondsOfDay: the local time of day the clock stands at.
    explicit BootFixture(int secondsOfDay = 10 * 3600) : secondsOfDay_(secondsOfDay) {}

    void SetUp() override {
        RenderFixture::SetUp();
        brawlix::RegisterGameComponents();
        clock_ = std::make_shared<data::ManualClock>(
            data::TicksOfDate({2026, 12, 24}) + data::Ticks(secondsOfDay_) * data::kTicksPerSecond, 0);
        DateTimeHelper::SetClock(clock_);
    }
    void TearDown() override {
        SetRewardedAds(nullptr);
        ConfigDataManager::Clear();
        RenderFixture::TearDown();
    }

    // Starts the game at its boot scene; boot is its manager, one frame in.
    void Boot() {
        Orvelkit::SaveGameManager::I().SetDeviceKey("boot-fixture-device-key");
        DateTimeHelper::SetClock(clock_);  // a restarted run starts without it
        RegisterGameScenes(world());
        world().scenes().LoadScene(SceneIndex::BootScene);
        Step(1);
        boot = world().FindComponent<BootGameManager>();
        ASSERT_NE(boot, nullptr);
    }
    // Boots a returning player's game (no tutorial match) to the main menu, its cover gone.
    void BootToMainMenu() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        boot->FirstLaunchBattle = false;
        ASSERT_TRUE(StepUntilScene(SceneIndex::MainScene));
        Step(40);  // the cover gone
        mainMenu = world().FindComponent<MainMenu>();
        ASSERT_NE(mainMenu, nullptr);
    }
    // Steps frames until done() holds, at most frames of them; whether it held.
    template <class Done>
    bool StepUntil(Done done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }
    // Steps frames until the scene is the active one, at most frames of them; whether it became so.
    bool StepUntilScene(int scene, int frames = 300) {
        return StepUntil([&] { return world().scenes().activeScene() == scene; }, frames);
    }
    // The name of the menu on top of the menu layer ("" without one).
    static std::string TopMenu() {
        BaseUIMenu* top =
            Orvelkit::CanvasManager::Exists() ? Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu) : nullptr;
        return top ? top->gameObject().name() : std::string{};
    }

    std::shared_ptr<data::ManualClock> clock_;
    BootGameManager* boot = nullptr;
    MainMenu* mainMenu = nullptr;

private:
    int secondsOfDay_;
};

}  // namespace brawlix::test
