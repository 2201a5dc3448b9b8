/*
 * Drives buttons, toggles, dropdowns, canvases and a scroll list with simulated input and checks
 * which widget receives it and what that widget reports. Each test builds its own canvases through
 * the fixture, then sends presses through the shared pointer router; wheel input goes straight to
 * Canvas::DispatchWheel. Callbacks count or record events as they arrive, and the expectations
 * read those records. The counts are never reset within a test, so a later expectation includes
 * the effect of earlier taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Widgets.h"

namespace bx::test {
namespace {

class WidgetPointer : public UiFixture {};

TEST_F(WidgetPointer, MouseAndTouchBothClickAButton) {
    Canvas* canvas = MakeCanvas();
    Counted* b = MakeButton(&canvas->gameObject(), 100, 100);
    Tap({150, 120});
    // An id other than -1 sets the touch flag on the event, so this tap goes in as a finger and
    // the one above as the mouse.
    Tap({150, 120}, /*finger*/ 7);
    EXPECT_EQ(b->clicks, 2);
    EXPECT_EQ(b->downs, 2);
    EXPECT_EQ(b->ups, 2);
}

TEST_F(WidgetPointer, ADialogOverAButtonTakesTheClick) {
    Canvas* menu = MakeCanvas(UiLayer::Menus);
    Counted* under = MakeButton(&menu->gameObject(), 100, 100, 300, 80);
    Canvas* dialog = MakeCanvas(UiLayer::Dialogs);
    GameObject* panel = MakeRect(dialog, "Panel", 250, 50, 400, 300);
    panel->AddComponent<Image>();  // a plain panel: it takes presses and does nothing with them

    // The panel spans x 250 to 650 and the button x 100 to 400, so x 300 lies in both. The result
    // is true because the panel took the press, not because a handler ran.
    EXPECT_TRUE(Down({300, 140}));  // where the panel covers the button
    Up({300, 140});
    EXPECT_EQ(under->clicks, 0);
    EXPECT_EQ(under->downs, 0);

    Tap({150, 140});  // the uncovered part of the button
    EXPECT_EQ(under->clicks, 1);

    // The same holds whatever order the canvases were made in: the layer decides.
    Canvas* lowMenu = MakeCanvas(UiLayer::Background);
    // This button lies wholly inside the panel's area and its canvas is the newest, so if creation
    // order counted it would win the tap.
    Counted* low = MakeButton(&lowMenu->gameObject(), 250, 50, 100, 100);
    Tap({300, 100});
    EXPECT_EQ(low->clicks, 0);
}

TEST_F(WidgetPointer, AWidgetDrawnLaterInTheSameCanvasIsOnTop) {
    Canvas* canvas = MakeCanvas();
    Counted* first = MakeButton(&canvas->gameObject(), 100, 100);
    Counted* second = MakeButton(&canvas->gameObject(), 150, 100);
    // Buttons are 200 wide by default, so the first covers x 100 to 300 and the second 150 to 350;
    // both contain x 200.
    Tap({200, 120});
    EXPECT_EQ(first->clicks, 0);
    EXPECT_EQ(second->clicks, 1);
    // A label child of a button hands the press to the button.
    GameObject* label = MakeRect(&first->button->gameObject(), "Label", 0, 0, 40, 60);
    // The label covers x 100 to 140, left of the second button. It has an image but no button of
    // its own, so the press found on it has to pass up to its parent.
    label->AddComponent<Image>();
    Tap({110, 120});
    EXPECT_EQ(first->clicks, 1);
}

TEST_F(WidgetPointer, ANestedCanvasDrawsAndTakesPressesInItsOwnLayer) {
    Canvas* menu = MakeCanvas(UiLayer::Menus);
    GameObject* popupRoot = world().CreateObject("Popup", &menu->gameObject());
    popupRoot->AddComponent<Canvas>()->SetSorting(UiLayer::Dialogs);
    Counted* inPopup = MakeButton(popupRoot, 100, 100);
    MakeRect(menu, "Cover", 0, 0, 1280, 720)->AddComponent<Image>();  // later in the menu, so over it there
    menu->Layout();
    // The popup's button must be missing from the outer canvas's list. If it were handled there,
    // the cover, added later, would lie over it and take the tap.
    for (Widget* w : menu->widgets()) EXPECT_NE(w, inPopup->button);
    Tap({150, 120});
    EXPECT_EQ(inPopup->clicks, 1);
}

TEST_F(WidgetPointer, PressAndHoldReportsDownThenUpAndRepeats) {
    Canvas* canvas = MakeCanvas();
    Counted* b = MakeButton(&canvas->gameObject(), 100, 100);
    b->button->repeatInterval = 0.15f;
    Down({150, 120});
    EXPECT_EQ(b->downs, 1);
    EXPECT_TRUE(b->button->held());
    // With an interval of 0.15 s, repeats fall due at 0.15, 0.30 and 0.45 s, and the next at 0.60
    // s is too late. Each repeat counts as a click, without another down or up.
    StepSeconds(0.5f);  // three repeats fit in half a second
    EXPECT_EQ(b->clicks, 3);
    EXPECT_EQ(b->ups, 0);
    EXPECT_NEAR(b->button->heldSeconds(), 0.5f, 0.02f);
    Up({150, 120});
    EXPECT_EQ(b->ups, 1);
    EXPECT_EQ(b->clicks, 4);  // the release over it clicks as usual
    EXPECT_FALSE(b->button->held());
}

TEST_F(WidgetPointer, AReleaseOutsideTheButtonDoesNotClick) {
    Canvas* canvas = MakeCanvas();
    Counted* b = MakeButton(&canvas->gameObject(), 100, 100);
    Counted* other = MakeButton(&canvas->gameObject(), 500, 100);
    Down({150, 120});
    Move({520, 120});
    Up({520, 120});  // over another button: the press stays with the first
    EXPECT_EQ(b->clicks, 0);
    // The pressed button still hears the release, so its down is paired with an up even when no
    // click follows.
    EXPECT_EQ(b->ups, 1);
    EXPECT_EQ(other->clicks, 0);
    EXPECT_EQ(other->downs, 0);

    // Sliding off and back on before letting go still clicks.
    Down({150, 120});
    Move({700, 400});
    Move({160, 125});
    // Where the pointer went in between does not matter. The release at (160, 125) is back inside
    // the button's 100 to 300 by 100 to 160, so it clicks.
    Up({160, 125});
    EXPECT_EQ(b->clicks, 1);
}

TEST_F(WidgetPointer, ADisabledButtonGetsNoClickButStillBlocks) {
    Canvas* menu = MakeCanvas(UiLayer::Menus);
    Counted* under = MakeButton(&menu->gameObject(), 100, 100);
    Canvas* top = MakeCanvas(UiLayer::Dialogs);
    Counted* disabled = MakeButton(&top->gameObject(), 100, 100);
    disabled->button->SetInteractable(false);
    Tap({150, 120});
    EXPECT_EQ(disabled->clicks + disabled->downs + disabled->ups, 0);
    EXPECT_EQ(under->clicks, 0);
    disabled->button->Click();  // from code too
    EXPECT_EQ(disabled->clicks, 0);

    // Its look: dimmed and grey, children included.
    top->Layout();
    EXPECT_TRUE(disabled->button->GetComponent<Image>()->tree().greyscale);
    // The exact dimming factor is left open; anything below 1 passes.
    EXPECT_LT(disabled->button->GetComponent<Image>()->tree().dim, 1);
}

TEST_F(WidgetPointer, ClicksPlayTheButtonsSoundThroughTheHook) {
    std::vector<std::string> played;
    Button::clickSoundHook = [&played](std::string_view sound) { played.emplace_back(sound); };
    Canvas* canvas = MakeCanvas();
    Counted* b = MakeButton(&canvas->gameObject(), 100, 100);
    Counted* silent = MakeButton(&canvas->gameObject(), 400, 100);
    // A button with no sound name must not call the hook at all, since a call with an empty name
    // would add a second entry to the list.
    silent->button->clickSound.clear();
    b->button->clickSound = "CHOOSE";
    Tap({150, 120});
    Tap({450, 120});
    // The hook is shared by all buttons and refers to the local vector, so it has to be cleared
    // before the test returns. Otherwise a click in a later test would write to a vector that no
    // longer exists.
    Button::clickSoundHook = nullptr;
    EXPECT_EQ(played, (std::vector<std::string>{"CHOOSE"}));
}

TEST_F(WidgetPointer, ANonInteractableGroupBlocksItsSubtreeAndOneThatDoesNotBlockLetsPressesThrough) {
    Canvas* menu = MakeCanvas(UiLayer::Menus);
    Counted* under = MakeButton(&menu->gameObject(), 100, 100);
    Canvas* dialog = MakeCanvas(UiLayer::Dialogs);
    GameObject* group = MakeRect(dialog, "Group", 0, 0, 1280, 720);
    auto* cg = group->AddComponent<CanvasGroup>();
    Counted* inside = MakeButton(group, 100, 100);

    // The button keeps its own interactable flag; the group above it is what switches it off.
    cg->interactable = false;
    Tap({150, 120});
    EXPECT_EQ(inside->clicks, 0);
    EXPECT_EQ(under->clicks, 0);  // still blocked: the dialog's button is there

    cg->interactable = true;
    Tap({150, 120});
    EXPECT_EQ(inside->clicks, 1);

    // This differs from interactable = false: the subtree drops out of hit testing, so the press
    // reaches the menu below instead of being swallowed.
    cg->blocksRaycasts = false;
    Tap({150, 120});
    EXPECT_EQ(inside->clicks, 1);
    EXPECT_EQ(under->clicks, 1);
}

TEST_F(WidgetPointer, AButtonSwitchedOffMidPressEndsThePressWithoutAClick) {
    Canvas* canvas = MakeCanvas();
    Counted* b = MakeButton(&canvas->gameObject(), 100, 100);
    Down({150, 120});
    b->button->gameObject().SetActive(false);
    // The up arrives as soon as the button is switched off, while the pointer is still down. The
    // real release then finds no press to finish and adds no click.
    EXPECT_EQ(b->ups, 1);
    Up({150, 120});
    EXPECT_EQ(b->clicks, 0);
    // And a destroyed one is never touched again.
    b->button->gameObject().SetActive(true);
    Down({150, 120});
    world().Destroy(&b->button->gameObject());
    Step();
    // The release still counts as taken although its button is gone. The counters can be read
    // afterwards because the fixture owns them, not the button.
    EXPECT_TRUE(Up({150, 120}));
    EXPECT_EQ(b->clicks, 0);
}

TEST_F(WidgetPointer, ToggleFlipsOnClickAndReportsTheNewValue) {
    Canvas* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas, "Toggle", 100, 100, 80, 40);
    auto* toggle = o->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&seen](bool on) { seen.push_back(on); });
    Tap({120, 120});
    Tap({120, 120});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Setting the value from code without notify changes the state but skips the callback, so the
    // record stays at two entries.
    toggle->SetIsOn(true, /*notify=*/false);
    EXPECT_EQ(seen.size(), 2u);
    StepSeconds(0.3f);
    // The knob moves over time, and 0.3 s is enough for it to reach 1, the on end.
    EXPECT_FLOAT_EQ(toggle->knobPosition(), 1);
    toggle->interactable = false;
    Tap({120, 120});
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetPointer, DropdownOpensChoosesAnOptionAndClosesOnAPressOutside) {
    Canvas* canvas = MakeCanvas();
    Counted* behind = MakeButton(&canvas->gameObject(), 100, 200, 300, 200);
    GameObject* o = MakeRect(canvas, "Language", 100, 100, 300, 50);
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->optionHeight = 40;
    dropdown->SetOptions({"English", "Español", "Português"});
    std::vector<int> chosen;
    dropdown->onValueChanged.Add([&chosen](int i) { chosen.push_back(i); });

    Tap({200, 125});
    ASSERT_TRUE(dropdown->isOpen());
    // Options count from 0, so index 2 is the third. Three options of 40 units need 120 units
    // below a box that ends at y 150, which reaches past the top of the button behind at y 200.
    UiRect second = dropdown->OptionRect(2);
    EXPECT_GE(second.y, 150);  // below the box
    Tap(second.center());      // over the button behind: the list is on top
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->selectedText(), "Português");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(behind->clicks, 0);

    Tap({200, 125});
    ASSERT_TRUE(dropdown->isOpen());
    Tap({1000, 600});  // anywhere else closes it, changes nothing and presses nothing
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_EQ(chosen.size(), 1u);
    // With the list closed, the same button takes presses again.
    Tap({200, 300});
    EXPECT_EQ(behind->clicks, 1);

    // Three options make 2 the highest valid index, so 99 becomes 2.
    dropdown->SetValue(99);  // clamped
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(WidgetPointer, WheelGoesToTheTopMostCanvasUnderThePointer) {
    Canvas* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas, "List", 0, 0, 300, 300);
    auto* list = o->AddComponent<ScrollList>();
    list->itemHeight = 50;
    list->spacing = 0;
    list->SetFactory([this](GameObject& parent) { return MakeRect(&parent, "Row", 0, 0, 10, 10); });
    list->SetItemCount(20);
    canvas->Layout();
    // A negative wheel delta scrolls towards later items: -2 moves the offset by plus two wheel
    // steps. Twenty rows of 50 in a 300 viewport leave 700 units to scroll.
    EXPECT_TRUE(Canvas::DispatchWheel({100, 100}, -2));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 2 * list->wheelStep);
    EXPECT_FALSE(Canvas::DispatchWheel({900, 600}, -1));

    Canvas* dialog = MakeCanvas(UiLayer::Dialogs);
    MakeRect(dialog, "Cover", 0, 0, 200, 200)->AddComponent<Image>();
    // The cover does not scroll, yet it takes the wheel: the call returns true and the list
    // beneath keeps its offset.
    EXPECT_TRUE(Canvas::DispatchWheel({100, 100}, -1));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 2 * list->wheelStep);
}

}  // namespace
}  // namespace bx::test
