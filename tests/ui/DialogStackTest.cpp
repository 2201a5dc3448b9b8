// The dialog stack: dialogs from the pool by index, stacked newest on top, only the top one
// hidden, one instance per open index, walk-in and walk-out on unscaled time; and the general
// dialogs and the help screen as the shipped templates build them.
#include <SDL_scancode.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/pool/Pools.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/FightPause.h"
#include "ui/HelpDialog.h"
#include "ui/MessageDialog.h"
#include "ui/MessageWithOptionDialog.h"
#include "ui/UIFixture.h"
#include "ui/YesNoDialog.h"

namespace ui_test {
namespace {

constexpr int kWalkFrames = 30;  // more than any walk-in or walk-out lasts

class DialogStack : public UIFixture {
protected:
    static RecordingDialog* ShowRecording(DialogIndex index) {
        return dynamic_cast<RecordingDialog*>(DialogManager::Show(index));
    }
    static size_t Shown() { return DialogManager::I().dialogStack.size(); }
    size_t Ready(DialogIndex index) {
        return world().pools().Available(DialogManager::kPoolName, DialogManager::I().TemplatePath(index));
    }
    // Clicks a button of the template at a path under the dialog.
    static void Click(BaseDialog* dialog, const char* path) {
        bx::GameObject* child = dialog->gameObject().FindChild(path);
        ASSERT_NE(child, nullptr) << path;
        auto* button = child->GetComponent<bx::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->interactableInTree()) << path << " is not ready for a press";
        button->Click();
    }
    static std::string Text(BaseDialog* dialog, const char* path) {
        bx::GameObject* child = dialog->gameObject().FindChild(path);
        auto* text = child ? child->GetComponent<bx::TextWidget>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
};

TEST_F(DialogStack, ANewerDialogStacksOnTopAndHidingItWalksTheOneBelowInAgain) {
    UseTestMenus();
    RecordingDialog* x = ShowRecording(DialogIndex::RatingDialog);
    RecordingDialog* y = ShowRecording(DialogIndex::AchievementDialog);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::AchievementDialog);
    EXPECT_EQ(DialogManager::CurrentDialog(), y);
    EXPECT_EQ(x->walkIns, 1);
    EXPECT_TRUE(x->gameObject().activeSelf()) << "the one below stays visible";
    EXPECT_EQ(x->walkOuts, 0) << "and is not walked out";

    DialogManager::Hide(x);  // not on top: only logged
    EXPECT_EQ(Shown(), 2u);
    EXPECT_EQ(logs().Count("[DialogManager] Hide wrong dialog!!!"), 1u);
    EXPECT_EQ(logs().Count("Current dialog: AchievementDialog"), 1u);
    EXPECT_EQ(logs().Count("Hide dialog: RatingDialog"), 1u);

    DialogManager::Hide();
    EXPECT_EQ(y->walkOuts, 1);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::RatingDialog);
    EXPECT_EQ(x->walkIns, 2);
    DialogManager::Hide(nullptr);  // no effect
    DialogManager::Hide();
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    EXPECT_EQ(DialogManager::CurrentDialog(), nullptr);
}

// A dialog shown while it is open already (a help button pressed twice, a prompt raised by two
// paths) shows no second copy over the first.
TEST_F(DialogStack, ShowingADialogThatIsOpenShowsNoSecondOne) {
    UseTestMenus();
    RecordingDialog* x = ShowRecording(DialogIndex::RatingDialog);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(ShowRecording(DialogIndex::RatingDialog), x);
    EXPECT_EQ(Shown(), 1u);
    ShowRecording(DialogIndex::AchievementDialog);
    EXPECT_EQ(ShowRecording(DialogIndex::RatingDialog), x) << "not even when it is below another";
    EXPECT_EQ(Shown(), 2u);
    EXPECT_EQ(x->setups, 1);
    DialogManager::Hide();
    DialogManager::Hide();
    EXPECT_EQ(Shown(), 0u);
    // Closed, it can be shown again.
    Step(kWalkFrames);
    EXPECT_NE(ShowRecording(DialogIndex::RatingDialog), nullptr);
    EXPECT_EQ(Shown(), 1u);
}

// The game is paused (time scale 0) while the help opens from the pause menu: the dialog still
// arrives and leaves, and goes back to its pool once it has left.
TEST_F(DialogStack, WalkInAndWalkOutRunWhileTheGameIsPaused) {
    DialogManager::Preload(DialogIndex::HelpDialog);
    ASSERT_EQ(Ready(DialogIndex::HelpDialog), 1u);
    world().SetTimeScale(0);
    BaseDialog* help = DialogManager::Show(DialogIndex::HelpDialog);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Ready(DialogIndex::HelpDialog), 0u) << "taken from the pool";
    ASSERT_NE(help->group(), nullptr);
    ASSERT_NE(help->contentRect, nullptr);
    EXPECT_LT(help->group()->alpha, 0.01f);
    Step(3);
    EXPECT_GT(help->group()->alpha, 0.01f);
    EXPECT_LT(help->group()->alpha, 1.0f);
    EXPECT_FALSE(help->arrived());
    Step(kWalkFrames);
    EXPECT_TRUE(help->arrived());
    EXPECT_FLOAT_EQ(help->group()->alpha, 1);
    EXPECT_FLOAT_EQ(help->contentRect->localScale().x, 1);
    EXPECT_TRUE(help->group()->interactable);

    DialogManager::Hide();
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None) << "off the stack at once";
    EXPECT_FALSE(help->group()->interactable) << "no press while it leaves";
    Step(2);
    EXPECT_TRUE(help->gameObject().activeSelf()) << "still walking out";
    Step(kWalkFrames);
    EXPECT_FALSE(help->gameObject().activeSelf());
    EXPECT_EQ(Ready(DialogIndex::HelpDialog), 1u) << "back in the pool";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(DialogStack, ADialogWithoutATemplateIsNotShown) {
    EXPECT_EQ(DialogManager::Show(DialogIndex::InGameHelpDialog), nullptr);
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(logs().Count("View prefab not found InGameHelpDialog"), 1u);
}

TEST_F(DialogStack, MessageDialogShowsItsTextAndItsButtonHidesItThenRunsTheAction) {
    int ok = 0;
    DialogIndex seen = DialogIndex::MessageDialog;
    MessageDialogParams params;
    params.msg = "Not enough Zeni";
    params.OnButtonOK = [&] {
        ++ok;
        seen = DialogManager::GetCurrentDialog();
    };
    BaseDialog* dialog = DialogManager::Show(DialogIndex::MessageDialog, &params);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, "Content/MSG"), "Not enough Zeni");
    Step(kWalkFrames);
    Click(dialog, "Content/OK");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(seen, DialogIndex::None) << "hidden before its action";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

// An action that shows another dialog: the new one is shown, not closed in its maker's place.
TEST_F(DialogStack, AnActionThatShowsADialogLeavesItShown) {
    YesNoDialogParams ask;
    ask.msg = "Quit the tournament?";
    ask.OnYesOption = [] {
        static MessageDialogParams told;
        told.msg = "You left the tournament";
        DialogManager::Show(DialogIndex::MessageDialog, &told);
    };
    int no = 0;
    ask.OnNoOption = [&] { ++no; };
    BaseDialog* question = DialogManager::Show(DialogIndex::YesNoDialog, &ask);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Text(question, "Content/MSG"), "Quit the tournament?");
    Step(kWalkFrames);
    Click(question, "Content/YES");
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::MessageDialog);
    EXPECT_EQ(no, 0);
    EXPECT_EQ(Shown(), 1u);

    // The message's button with an action that shows a question again.
    BaseDialog* message = DialogManager::CurrentDialog();
    static_cast<MessageDialog*>(message)->OnButtonOK = [&] {
        DialogManager::Show(DialogIndex::YesNoDialog, &ask);
    };
    Step(kWalkFrames);
    Click(message, "Content/OK");
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::YesNoDialog);
    Step(kWalkFrames);
    Click(DialogManager::CurrentDialog(), "Content/NO");
    EXPECT_EQ(no, 1);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(DialogStack, MessageWithOptionKeepsTheTemplateBackLabelWhenGivenNone) {
    MessageWithOptionDialogParams first;
    first.msg = "Watch an ad for a free spin?";
    first.option = "WATCH";
    first.defaultOption = "LATER";
    first.isWatchAds = true;
    int option = 0, back = 0;
    first.OnOptionButton = [&] { ++option; };
    first.OnBackButton = [&] { ++back; };
    auto* dialog = dynamic_cast<MessageWithOptionDialog*>(
        DialogManager::Show(DialogIndex::MessageWithOptionDialog, &first));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, "Content/OPTION/LABEL"), "WATCH");
    EXPECT_EQ(Text(dialog, "Content/BACK/LABEL"), "LATER");
    ASSERT_NE(dialog->adsText, nullptr);
    EXPECT_TRUE(dialog->adsText->gameObject().activeSelf());
    ASSERT_NE(dialog->optionButton, nullptr);
    EXPECT_EQ(dialog->optionButton->gameObject().GetComponent<bx::Image>()->color,
              MessageWithOptionDialog::kOptionColor);
    Step(kWalkFrames);
    Click(dialog, "Content/OPTION");
    EXPECT_EQ(option, 1);
    Step(kWalkFrames);

    // The same pooled instance again, with no back label given: the template's, not "LATER".
    MessageWithOptionDialogParams second;
    second.msg = "Unlock this fighter?";
    second.option = "UNLOCK";
    second.OnBackButton = [&] { ++back; };
    auto* again = dynamic_cast<MessageWithOptionDialog*>(
        DialogManager::Show(DialogIndex::MessageWithOptionDialog, &second));
    ASSERT_EQ(again, dialog) << "reused from the pool";
    EXPECT_EQ(Text(again, "Content/BACK/LABEL"), "BACK");
    EXPECT_FALSE(again->adsText->gameObject().activeSelf());
    Step(kWalkFrames);
    Click(again, "Content/OPTION");  // its handler was replaced: the first showing's action is gone
    EXPECT_EQ(option, 1);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(DialogStack, ParametersOfAnotherDialogAreRefusedAndLogged) {
    YesNoDialogParams wrong;
    wrong.msg = "wrong";
    BaseDialog* dialog = DialogManager::Show(DialogIndex::MessageDialog, &wrong);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(Text(dialog, "Content/MSG"), "wrong");
    EXPECT_EQ(
        logs().Count("MessageDialog: shown with another parameter record instead of MessageDialogParams"),
        1u);
}

// The help screen reads the bindings in use: a key the player moved shows where it went.
TEST_F(DialogStack, HelpShowsTheKeyboardLayoutInUseAndTheGamepadMapping) {
    bx::KeyboardInput& keyboard = bx::Input::Shared().keyboard();
    keyboard.ResetToDefaults();
    keyboard.Bind(bx::KeyAction::ATK, 0, SDL_SCANCODE_F);
    auto* help = dynamic_cast<HelpDialog*>(DialogManager::Show(DialogIndex::HelpDialog));
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->rows().size(), 8u);
    const struct {
        const char* row;
        const char* keys;
        const char* pad;
    } cases[] = {
        {"MOVE", "Arrows / WASD", "Left stick / D-pad"},
        {"ATK", "F", "A"},
        {"BLOCK", "K", "B / LB / LT"},
        {"CHARGE", "I", "RB / RT"},
        {"SCREEN_TAB", "Space / O", "Back / R3"},
        {"PAUSE", "Escape", "Start"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(help, ("Content/ROWS/" + std::string(c.row) + "/KEYS").c_str()), c.keys) << c.row;
        EXPECT_EQ(Text(help, ("Content/ROWS/" + std::string(c.row) + "/PAD").c_str()), c.pad) << c.row;
    }
    keyboard.ResetToDefaults();
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

// While the help is shown the fight is held; the fight wakes when it closes, unless something
// else (the pause menu) still holds it.
TEST_F(DialogStack, HelpHoldsTheFightWhileItIsShown) {
    auto* fight = world().CreateObject("fight")->AddComponent<PauseProbe>();
    DialogManager::Show(DialogIndex::HelpDialog);
    EXPECT_EQ(fight->pauses, 1);
    DialogManager::Hide();
    EXPECT_EQ(fight->resumes, 1);

    const int pauseMenu = 0;  // stands for the pause menu's hold
    FightPause::Hold(&pauseMenu);
    DialogManager::Show(DialogIndex::HelpDialog);
    DialogManager::Hide();
    EXPECT_EQ(fight->pauses, 2);
    EXPECT_EQ(fight->resumes, 1) << "the pause menu still holds the fight";
    FightPause::Release(&pauseMenu);
    EXPECT_EQ(fight->resumes, 2);

    // A help destroyed while shown (its scene went) lets go of the fight and leaves the stack.
    BaseDialog* help = DialogManager::Show(DialogIndex::HelpDialog);
    ASSERT_NE(help, nullptr);
    world().Destroy(&help->gameObject());
    Step();
    EXPECT_FALSE(FightPause::IsHeld());
    EXPECT_EQ(fight->resumes, 3);
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
}

TEST_F(DialogStack, AMissingPartOfADialogTemplateIsNamedWithFileAndField) {
    UseTestMenus();
    bx::GameObject* broken = bx::Templates::Instantiate(world(), "Prefabs/UI/BrokenDialog");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(logs().Count(
                  "Prefabs/UI/BrokenDialog.json: BrokenDialog/MessageDialog.msg: no child at 'Content/NOPE'"),
              1u)
        << ErrorLines();
    EXPECT_EQ(logs().Count("BrokenDialog/MessageDialog.backButton: no child at 'Content/OK'"), 1u);
}

}  // namespace
}  // namespace ui_test
