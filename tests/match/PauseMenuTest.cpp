// The pause menu over a fight: opened by Escape, the gamepad's Start or the window losing focus,
// never twice; time stands still while it is open; resume, close, help and exit do what the
// player expects, and the help opened from it does not wake the fight when it closes.
#include <SDL.h>

#include <string>

#include "match/PauseFixture.h"
#include "platform/pool/Pools.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/FightPause.h"

namespace match_test {
namespace {

using Orvelkit::CanvasManager;

// Everything is public because the first test takes pointers such as &PauseMenuTest::PressEscape.
// Each TEST_F body is a class derived from this one, and C++ does not let it form such a pointer
// to a protected member of its base.
class PauseMenuTest : public MatchFixture {
public:
    // When an ASSERT fails here, gtest skips the test body, so the tests can use sandbox and match
    // without checking them.
    void SetUp() override {
        MatchFixture::SetUp();
        ASSERT_TRUE(sandbox.Build(world(), Choice("DARO", 1, "ZANTO")));
        match = MakePausableMatch(world(), &sandbox);
        Step();
    }
    void PressEscape() { TapKey(SDL_SCANCODE_ESCAPE); }
    void PressStart() { TapPadButton(3, SDL_CONTROLLER_BUTTON_START); }
    // Sends the loss with no return of focus before or after it, so calling this twice is two
    // losses in a row.
    void LoseFocus() {
        world().SendApplicationFocus(false);
        Step();
    }
    // Counts by type, not by stack size: with the empty screen below and the pause menu above, the
    // answer is 1, and a second pause menu would make it 2.
    static int OpenPauseMenus() {
        int n = 0;
        for (BaseUIMenu* m : CanvasManager::I().OpenedUIStack[size_t(eUILayer::Menu)])
            n += dynamic_cast<PauseMenu*>(m) ? 1 : 0;
        return n;
    }
    // The ASSERTs leave only this helper, not the calling test. They come before the click so that
    // a button the player could not press fails instead of being driven from code.
    static void Click(bx::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->interactableInTree());
        button->Click();
    }
    FighterSandbox sandbox;
    SandboxMatch* match = nullptr;
};

TEST_F(PauseMenuTest, EscapeStartAndLosingFocusEachOpenThePauseMenuOnce) {
    const struct {
        const char* how;
        void (PauseMenuTest::*open)();
    } cases[] = {
        {"Escape", &PauseMenuTest::PressEscape},
        {"Start", &PauseMenuTest::PressStart},
        {"focus lost", &PauseMenuTest::LoseFocus},
    };
    // The counters in SandboxMatch are never reset, so the expected pauses and resumes grow with
    // each case: 1, 2, then 3.
    int times = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ++times;
        (this->*c.open)();
        EXPECT_EQ(OpenPauseMenus(), 1);
        EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu)->UIIdentifier, "PauseMenu");
        EXPECT_EQ(world().timeScale(), 0);
        // Losing focus again (the player tabs away twice) or the HUD's pause button opens no
        // second menu.
        LoseFocus();
        LoseFocus();
        EXPECT_EQ(PauseMenuOpener::Open(), PauseMenuOpener::OpenMenu());
        EXPECT_EQ(OpenPauseMenus(), 1);
        EXPECT_EQ(match->pauses, times) << "the fighters were paused once";
        // Resumed, for the next way in.
        PauseMenuOpener::OpenMenu()->OnResume();
        // No frame is stepped after OnResume, so the menu must leave the stack and time must
        // restart within that call.
        EXPECT_EQ(OpenPauseMenus(), 0);
        EXPECT_EQ(world().timeScale(), 1);
        EXPECT_EQ(match->resumes, times);
        EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu)->UIIdentifier, "EmptyMenu");
    }
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(PauseMenuTest, TheKeyOrStartAgainResumesButNotWhileTheHelpIsOverTheMenu) {
    PressEscape();
    PauseMenu* menu = PauseMenuOpener::OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(menu->HelpButton);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::HelpDialog);
    PressEscape();
    EXPECT_EQ(OpenPauseMenus(), 1) << "the help is over the menu: the key does nothing";
    DialogManager::Hide();
    PressStart();
    EXPECT_EQ(OpenPauseMenus(), 0);
    EXPECT_EQ(world().timeScale(), 1);
}

// Nothing has paused the fight yet, so the one copy of each counted here must have been made
// during set-up.
TEST_F(PauseMenuTest, ThePauseMenuAndItsHelpAreReadyBeforeTheFirstPause) {
    EXPECT_EQ(CanvasManager::I().UICached["PauseMenu"].size(), 1u);
    EXPECT_EQ(world().pools().Available(DialogManager::kPoolName, "Prefabs/UI/HelpDialog"), 1u);
}

TEST_F(PauseMenuTest, NothingOpensWhileTheFightCannotBePaused) {
    match->canPause = false;  // before the fight starts, or once it is decided
    PressEscape();
    LoseFocus();
    // Time is checked as well as the menu: a refused pause that still stopped the clock would
    // freeze the fight with nothing on screen to resume it.
    EXPECT_EQ(OpenPauseMenus(), 0);
    EXPECT_EQ(world().timeScale(), 1);
}

TEST_F(PauseMenuTest, ResumeAndCloseGoBackToTheFightUnderTheEmptyScreen) {
    for (const char* which : {"resume", "close"}) {
        SCOPED_TRACE(which);
        LoseFocus();
        PauseMenu* menu = PauseMenuOpener::OpenMenu();
        ASSERT_NE(menu, nullptr);
        // The front is the bottom of the stack, where MakePausableMatch pushed the empty screen
        // before any pause.
        const BaseUIMenu* empty = CanvasManager::I().OpenedUIStack[size_t(eUILayer::Menu)].front();
        // Read while the screen is covered and compared as a difference, since the same screen
        // serves both rounds and keeps its count.
        const int uncovered = empty->uncoverCount();
        EXPECT_FALSE(empty->gameObject().activeSelf()) << "the screen under the pause menu is covered";
        Step(5);
        // The std::string makes this compare text; two const char pointers would compare
        // addresses.
        Click(std::string(which) == "resume" ? menu->ResumeButton : menu->CloseButton);
        EXPECT_EQ(world().timeScale(), 1);
        EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), empty);
        EXPECT_EQ(empty->uncoverCount(), uncovered + 1);
        EXPECT_FALSE(FightPause::IsHeld());
    }
    EXPECT_EQ(match->pauses, 2);
    EXPECT_EQ(match->resumes, 2);
}

TEST_F(PauseMenuTest, TheExitButtonSaysQuitTournamentInATournamentAndTheHomeButtonIsHidden) {
    // Inside std::pair both labels decay to const char pointers, so the three pairs share one
    // type, as the braced list needs. SURVIVAL follows TOURNAMENT to show that the label goes back
    // to EXIT.
    for (const auto& [mode, label] :
         {std::pair{GameMode::ARCADE, "EXIT"}, std::pair{GameMode::TOURNAMENT, "QUIT TOURNAMENT"},
          std::pair{GameMode::SURVIVAL, "EXIT"}}) {
        // Set before the menu opens, since the label is expected to follow the mode at each
        // opening.
        match->mode = mode;
        LoseFocus();
        PauseMenu* menu = PauseMenuOpener::OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->exitLabel(), nullptr);
        EXPECT_EQ(menu->exitLabel()->text(), label);
        ASSERT_NE(menu->HomeButton, nullptr);
        EXPECT_FALSE(menu->HomeButton->gameObject().activeSelf());
        menu->OnResume();
    }
}

// The help opened from the pause menu holds the fight too; closing it leaves the fight held
// (the menu is still open) and the time stopped.
TEST_F(PauseMenuTest, ClosingTheHelpOpenedFromThePauseMenuLeavesTheFightHeld) {
    PressEscape();
    PauseMenu* menu = PauseMenuOpener::OpenMenu();
    ASSERT_NE(menu, nullptr);
    Step(3);
    Click(menu->HelpButton);
    Click(menu->HelpButton);  // pressed twice: still one help
    EXPECT_EQ(DialogManager::I().dialogStack.size(), 1u);
    // Frames keep running while the fight's time is 0, which gives a late, wrong resume the chance
    // to show up in the counts below.
    Step(20);
    DialogManager::Hide();
    Step(20);
    EXPECT_EQ(match->pauses, 1);
    EXPECT_EQ(match->resumes, 0) << "the pause menu still holds the fight";
    EXPECT_EQ(world().timeScale(), 0);
    Click(menu->ResumeButton);
    EXPECT_EQ(match->resumes, 1);
}

TEST_F(PauseMenuTest, ExitLeavesTheMatchWithTimeRunningAndEveryScreenClosed) {
    PressEscape();
    PauseMenu* menu = PauseMenuOpener::OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(menu->ExitButton);
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(match->exits, 1);
    EXPECT_EQ(match->menuScenes, 1);
    // Unlike after a resume, the empty screen has to go too.
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), nullptr);
    EXPECT_EQ(match->resumes, 0) << "the fighters are not woken on the way out";
    // Releasing the hold and waking the fighters are separate: here the first must happen without
    // the second.
    EXPECT_FALSE(FightPause::IsHeld());
}

}  // namespace
}  // namespace match_test
