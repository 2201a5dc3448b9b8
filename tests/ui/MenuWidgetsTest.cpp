// The small widgets of the menus (on/off toggle, hold-to-repeat, the button shine) and the small
// dialogs as the shipped templates build them.
#include <string>

#include "data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextWidget.h"
#include "ui/DialogManager.h"
#include "ui/HoldButtons.h"
#include "ui/SmallDialogs.h"
#include "ui/ToggleButton.h"
#include "ui/UIFixture.h"
#include "ui/UIFlashFX.h"

namespace ui_test {
namespace {

// Drives small button widgets and template dialogs in a stepped world, then reads back labels,
// colours, click counts and the current dialog. Widget tests build their button by hand and attach
// one behaviour to it. Dialog tests go through DialogManager, click children found by path and
// check what the stack or the world reports. A shown dialog gets kWalkFrames frames before it is
// clicked or hidden.
constexpr int kWalkFrames = 30;

class MenuWidgets : public UIFixture {
protected:
    // The world creates both objects and the caller gets a plain pointer. The label is a child
    // named LABEL, which the toggle test looks up again by that name.
    bx::GameObject* MakeButton(const char* name) {
        bx::GameObject* object = world().CreateObject(name);
        object->AddComponent<bx::Image>();
        object->AddComponent<bx::Button>();
        bx::GameObject* label = world().CreateObject("LABEL", object);
        label->AddComponent<bx::TextWidget>();
        return object;
    }
    // A missing child or text component gives a marker holding the path, so a comparison fails
    // with a readable message instead of a null access.
    static std::string Text(BaseDialog* dialog, const char* path) {
        bx::GameObject* child = dialog->gameObject().FindChild(path);
        auto* text = child ? child->GetComponent<bx::TextWidget>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
};

TEST_F(MenuWidgets, ToggleFlipsShowsItsStateAndTellsTheNewValue) {
    bx::GameObject* object = MakeButton("SOUND");
    auto* toggle = object->AddComponent<ToggleButton>();
    std::vector<bool> told;
    // The callback keeps a reference to told, so told has to outlive the clicks. Init shows the
    // state by itself: the label reads ON before any click or frame.
    toggle->Init(true, [&](bool on) { told.push_back(on); });
    auto* label = object->FindChild("LABEL")->GetComponent<bx::TextWidget>();
    EXPECT_EQ(label->text(), "ON");
    EXPECT_EQ(object->GetComponent<bx::Image>()->color, ToggleButton::sOnColor);

    toggle->Init(true, [&](bool on) { told.push_back(on); });  // shown again: still one handler
    object->GetComponent<bx::Button>()->Click();
    // A second handler would leave more than one entry here.
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_EQ(label->text(), "OFF");
    EXPECT_EQ(object->GetComponent<bx::Image>()->color, ToggleButton::sOffColor);
}

TEST_F(MenuWidgets, HeldButtonRepeatsItsClickEveryRateTime) {
    bx::GameObject* object = MakeButton("PLUS");
    auto* hold = object->AddComponent<HoldToTriggerButton>();
    int clicks = 0;
    object->GetComponent<bx::Button>()->onClick.Add([&] { ++clicks; });
    Step();
    hold->OnPointerDown();
    StepSeconds(0.5f);  // 0.15 s apart: three repeats
    // Repeats fall at 0.15, 0.30 and 0.45 s, and the next would come at 0.60 s. The press itself
    // adds no click, or the count would be 4.
    EXPECT_EQ(clicks, 3);
    hold->OnPointerUp();
    StepSeconds(0.5f);
    EXPECT_EQ(clicks, 3);
}

TEST_F(MenuWidgets, ShineRunsOnlyOnAButtonWithAStreakChild) {
    bx::GameObject* plain = MakeButton("PLAIN");
    auto* none = plain->AddComponent<UIFlashFX>();
    bx::GameObject* shiny = MakeButton("SHINY");
    // The streak is in place before UIFlashFX is added, under the name the effect publishes. PLAIN
    // has only its LABEL child, so its mFlashFX stays null.
    bx::GameObject* streak = world().CreateObject(UIFlashFX::kChildName, shiny);
    streak->AddComponent<bx::Image>();
    auto* shine = shiny->AddComponent<UIFlashFX>();
    shine->Interval = 1;
    StepSeconds(3.5f);
    EXPECT_EQ(none->shines(), 0);
    EXPECT_EQ(none->mFlashFX, nullptr);
    // With an interval of 1 s, 3.5 s leave room for three shines. The lower bound leaves the exact
    // phase open.
    EXPECT_GE(shine->shines(), 3);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(MenuWidgets, ExitDialogCancelClosesAndOkQuits) {
    BaseDialog* exit = DialogManager::Show(DialogIndex::ExitGameDialog);
    ASSERT_NE(exit, nullptr);
    Step(kWalkFrames);
    exit->gameObject().FindChild("Content/CANCEL")->GetComponent<bx::Button>()->Click();
    // No frame passes between the click and this check, so the stack has to drop the dialog within
    // the click itself.
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    EXPECT_FALSE(world().quitRequested());

    exit = DialogManager::Show(DialogIndex::ExitGameDialog);
    Step(kWalkFrames);
    exit->gameObject().FindChild("Content/OK")->GetComponent<bx::Button>()->Click();
    EXPECT_TRUE(world().quitRequested());
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(MenuWidgets, AchievementProgressIsCappedAtThirty) {
    struct Case {
        int watched;
        const char* shown;
        float fill;
    };
    // 12 of 30 fills 12 / 30 = 0.4 of the bar, while 45 is cut to 30 in both the text and the
    // fill.
    for (Case c : {Case{0, "0/30", 0}, Case{12, "12/30", 0.4f}, Case{45, "30/30", 1}}) {
        // Set before Show, because the count and the bar are checked before any frame is stepped.
        DataManager::I().saveData.totalAdsWatched = c.watched;
        auto* dialog = dynamic_cast<AchievementDialog*>(DialogManager::Show(DialogIndex::AchievementDialog));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(dialog, "Content/COUNT"), c.shown);
        ASSERT_NE(dialog->ProgressBar, nullptr);
        EXPECT_FLOAT_EQ(dialog->ProgressBar->fillAmount, c.fill);
        Step(kWalkFrames);
        DialogManager::Hide();
        Step(kWalkFrames);
    }
    BaseDialog* login = DialogManager::Show(DialogIndex::DailyLoginDialog);
    ASSERT_NE(login, nullptr);
    Step(kWalkFrames);
    login->gameObject().FindChild("Content/OK")->GetComponent<bx::Button>()->Click();
    EXPECT_EQ(DialogManager::GetCurrentDialog(), DialogIndex::None);
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

}  // namespace
}  // namespace ui_test
