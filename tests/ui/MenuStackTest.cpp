// The menu stack: one cached instance per template, a stack of open menus per layer, the menu
// below hidden and re-initialised, popups closed by a new screen, and broken templates refused.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/templates/Templates.h"
#include "ui/CanvasManager.h"
#include "ui/UIFixture.h"

namespace ui_test {
namespace {

using Orvelkit::CanvasManager;

// Tests push menus by template name and then check both the public CanvasManager calls and its
// inner stacks and cache. RecordingMenu counts preloads, inits, uncovers and updates, which shows
// whether an instance was made, reused or merely revealed.
class MenuStack : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Comes after the base SetUp and before any push, since the names used here, such as MenuA
        // and PopupP, are looked up among the test templates.
        UseTestMenus();
    }
    // Gives null both when the push was refused and when the menu is not a RecordingMenu, so tests
    // assert on the result before using it.
    static RecordingMenu* Push(const char* id, const UIParams* params = nullptr) {
        return dynamic_cast<RecordingMenu*>(CanvasManager::Push(id, params));
    }
    // The layer's enum value is the index of its stack. Covered menus count too, because they stay
    // open while hidden.
    static size_t Open(eUILayer layer) { return CanvasManager::I().OpenedUIStack[size_t(layer)].size(); }
};

TEST_F(MenuStack, PushingBHidesAAndPoppingBShowsAAgainInitialisedWithoutParameters) {
    // The 7 must reach the first init as `lastParam`. The later uncover passes null instead, so a
    // menu cannot count on getting its first parameters again.
    const UIParams first{7};
    RecordingMenu* a = Push("MenuA", &first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lastParam, 7);
    EXPECT_FALSE(a->lastParamsNull);
    EXPECT_EQ(a->preloads, 1);
    EXPECT_EQ(a->UIIdentifier, "MenuA");

    RecordingMenu* b = Push("MenuB");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->gameObject().activeSelf()) << "the covered menu is hidden";
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), b);
    EXPECT_EQ(Open(eUILayer::Menu), 2u) << "the covered menu stays open";

    // Popping B hides it and uncovers A, which runs A's init a second time: initCount goes from 1
    // to 2 and uncoverCount from 0 to 1.
    EXPECT_TRUE(b->Pop());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), a);
    EXPECT_TRUE(a->lastParamsNull);
    EXPECT_EQ(a->initCount(), 2);
    EXPECT_EQ(a->uncoverCount(), 1);
    EXPECT_FALSE(b->Pop()) << "a closed menu cannot be closed again";
    EXPECT_EQ(Errors(), 0u) << ErrorLines();
}

TEST_F(MenuStack, AClosedMenuIsTheSameCachedInstanceNextTimeAndIsPreloadedOnce) {
    RecordingMenu* a = Push("MenuA");
    ASSERT_NE(a, nullptr);
    // PopTop hands back the menu it closed. The instance is kept, so the next push of the same
    // name returns the same pointer without a second preload.
    EXPECT_EQ(CanvasManager::PopTop(eUILayer::Menu), a);
    EXPECT_EQ(Push("MenuA"), a);
    EXPECT_EQ(a->preloads, 1);
    // Preload makes it ready without showing it, and only once.
    CanvasManager::PopAllLayer(eUILayer::Menu);
    EXPECT_EQ(CanvasManager::Preload("MenuB"), CanvasManager::Preload("MenuB"));
    auto* b = dynamic_cast<RecordingMenu*>(CanvasManager::Preload("MenuB"));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Preloading builds the instance but does not initialise it; init waits for the push.
    EXPECT_EQ(b->initCount(), 0);
    EXPECT_EQ(Push("MenuB"), b);
    EXPECT_EQ(b->preloads, 1);
}

TEST_F(MenuStack, PushingTheSameMenuTwiceOpensASecondInstance) {
    RecordingMenu* first = Push("MenuA");
    // The first instance is open and so cannot be handed out again, which forces a second one from
    // the same template.
    RecordingMenu* second = Push("MenuA");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Open(eUILayer::Menu), 2u);
    EXPECT_EQ(second->preloads, 1) << "the second instance is made from the template";
    EXPECT_FALSE(first->gameObject().activeSelf()) << "the first is covered like any other menu";
    // Closing the second uncovers the first, initialised without parameters.
    EXPECT_TRUE(second->Pop());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->lastParamsNull);
    // At this point only `second` is closed, since `first` is on screen, so the cache has exactly
    // one instance to offer.
    EXPECT_EQ(Push("MenuA"), second) << "the closed instance is reused, not a third";
    CanvasManager::PopAllLayer(eUILayer::Menu);
    EXPECT_EQ(Open(eUILayer::Menu), 0u);
    EXPECT_EQ(CanvasManager::I().UICached["MenuA"].size(), 2u) << "both instances back in the cache";
    // After popping everything, one push leaves exactly one open menu.
    Push("MenuB");
    EXPECT_EQ(Open(eUILayer::Menu), 1u);
}

TEST_F(MenuStack, AScreenPushedOverAPopupClosesThePopup) {
    Push("MenuA");
    RecordingMenu* popup = Push("PopupP");
    ASSERT_NE(popup, nullptr);
    // The layer comes from the template, not from the push call, so the same Push serves screens
    // and popups.
    EXPECT_EQ(popup->_UILayer, eUILayer::Popup);
    EXPECT_TRUE(CanvasManager::IsPopupShown());
    EXPECT_EQ(popup->gameObject().parent(), CanvasManager::I().LayerArea(eUILayer::Popup));
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu)->UIIdentifier, "MenuA") << "a popup covers no screen";

    // A popup belongs to the screen it was opened over, so a new screen closes it rather than
    // leaving it floating above.
    Push("MenuB");
    EXPECT_FALSE(CanvasManager::IsPopupShown());
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(MenuStack, ClosingACoveredMenuLeavesTheTopAlone) {
    RecordingMenu* a = Push("MenuA");
    RecordingMenu* b = Push("MenuB");
    // Taken before the pop, so that any extra init of B caused by closing A would show as a
    // difference.
    const int bInits = b->initCount();
    // A lies under B here, so this removes an entry from below the top: the stack goes from 2 to 1
    // and B stays where it was.
    EXPECT_TRUE(CanvasManager::PopSelf(a));
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), b);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(b->initCount(), bInits) << "the top was not uncovered, so not re-initialised";
    EXPECT_EQ(Open(eUILayer::Menu), 1u);
}

TEST_F(MenuStack, EmptyLayersPopNothingAndRefreshReachesOnlyTheTopScreen) {
    EXPECT_EQ(CanvasManager::PopTop(eUILayer::Menu), nullptr);
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Popup), nullptr);
    CanvasManager::RefreshMenu();  // nothing open: nothing happens
    RecordingMenu* a = Push("MenuA");
    RecordingMenu* b = Push("MenuB");
    CanvasManager::RefreshMenu();
    // A is open but covered, so the refresh skips it; it is initialised again anyway when it is
    // uncovered.
    EXPECT_EQ(a->updates, 0);
    EXPECT_EQ(b->updates, 1);
}

TEST_F(MenuStack, TheLatestMenuOfALayerIsDrawnOnTopOfItsSiblings) {
    RecordingMenu* a = Push("MenuA");
    Push("PopupP");
    CanvasManager::PopAllLayer(eUILayer::Popup);
    CanvasManager::PopTop(eUILayer::Menu);
    Push("MenuB");
    // A was created before B, so without the move it would keep its earlier place among the
    // children and be drawn under B. Reusing a cached instance must therefore also reorder it.
    Push("MenuA");  // the cached instance, moved to the end of its layer's children
    const auto& children = CanvasManager::I().LayerArea(eUILayer::Menu)->children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back(), &a->gameObject());
}

TEST_F(MenuStack, InitPreloadsTheListAndPushesTheDefaultMenu) {
    // The preloaded names are only cached, one instance each; the menu returned is the default
    // one, which is pushed on top.
    BaseUIMenu* shown = CanvasManager::Init("Prefabs/UI/", "MenuB", {"MenuA", "PopupP"});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->UIIdentifier, "MenuB");
    EXPECT_EQ(CanvasManager::I().UICached["MenuA"].size(), 1u);
    EXPECT_EQ(CanvasManager::I().UICached["PopupP"].size(), 1u);
    EXPECT_EQ(CanvasManager::Init("Prefabs/UI/", "", {}), nullptr);
}

// Broken templates are refused with an error naming the file; nothing is shown and the stack
// stays as it was. A bad layer name is named with its field and falls back to the Menu layer.
TEST_F(MenuStack, BrokenTemplatesAreRefusedWithTheirFileAndField) {
    Push("MenuA");
    EXPECT_EQ(CanvasManager::Push("Missing"), nullptr);
    EXPECT_EQ(CanvasManager::Push("NoMenu"), nullptr);
    // A refused push must fail before it covers anything, so MenuA is still on top and still
    // active.
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu)->UIIdentifier, "MenuA");
    EXPECT_TRUE(CanvasManager::GetTopMenu(eUILayer::Menu)->gameObject().activeSelf());
    // At least one line is asked for, not exactly one, because several steps of a failed load may
    // each name the file.
    EXPECT_GE(logs().Count("Prefabs/UI/Missing"), 1u);
    EXPECT_GE(logs().Count("Prefabs/UI/NoMenu.json"), 1u);

    // Unlike the two templates above, this one is still built and shown; only its layer is
    // replaced.
    BaseUIMenu* bad = CanvasManager::Push("BadLayer");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->_UILayer, eUILayer::Menu);
    EXPECT_GE(logs().Count("Prefabs/UI/BadLayer.json"), 1u);
    EXPECT_GE(logs().Count("layer"), 1u);
}

TEST_F(MenuStack, AMenuDestroyedFromOutsideLeavesTheStacks) {
    RecordingMenu* a = Push("MenuA");
    RecordingMenu* b = Push("MenuB");
    world().Destroy(&b->gameObject());
    // The checks wait for one step, so that the world has carried out the destruction and the
    // manager has dropped its pointers.
    Step();
    EXPECT_EQ(CanvasManager::GetTopMenu(eUILayer::Menu), a);
    // A destroyed instance left in the cache would be handed out by the next push as a dangling
    // pointer.
    EXPECT_EQ(CanvasManager::I().UICached["MenuB"].size(), 0u);
    EXPECT_NE(Push("MenuB"), nullptr) << "a new instance is made";
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Every shipped menu and dialog template builds without a logged fault, and EmptyMenu is the
// empty screen the battle sits under.
class ShippedInterface : public UIFixture {};

TEST_F(ShippedInterface, EveryMenuAndDialogTemplateBuildsCleanly) {
    for (const char* name : {"EmptyMenu", "PauseMenu", "HelpDialog", "MessageDialog", "YesNoDialog",
                             "MessageWithOptionDialog"}) {
        // Adds the template's name to any failure below, which would otherwise not tell which
        // round of the loop it came from.
        SCOPED_TRACE(name);
        bx::GameObject* built = bx::Templates::Instantiate(world(), std::string("Prefabs/UI/") + name);
        ASSERT_NE(built, nullptr);
        world().Destroy(built);
    }
    Step();
    // Looks at the log once for all the templates, after the destroyed objects have had a step to
    // go. Warnings count as faults as well as errors.
    EXPECT_EQ(logs().Count(" error: ") + logs().Count(" warning: "), 0u) << ErrorLines();
}

TEST_F(ShippedInterface, EmptyMenuIsAnEmptyScreenOfTheMenuLayer) {
    BaseUIMenu* empty = Orvelkit::CanvasManager::Push("EmptyMenu");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->_UILayer, eUILayer::Menu);
    // rfind with position 0 returns 0 only when the name starts with EmptyMenu, so an instance
    // name with a suffix also passes.
    EXPECT_EQ(Orvelkit::CanvasManager::GetTopMenu(eUILayer::Menu)->gameObject().name().rfind("EmptyMenu", 0),
              0u);
    EXPECT_TRUE(empty->gameObject().children().empty());
}

}  // namespace
}  // namespace ui_test
