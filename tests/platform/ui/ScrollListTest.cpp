#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Widgets.h"

namespace bx::test {
namespace {

// A 300-unit viewport of 100 items, 50 units each with 10 between: rows are built by a factory
// that counts them and labels each with the item it shows.
class ScrollListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        GameObject* o = MakeRect(canvas, "List", 100, 100, 400, 300);
        list = o->AddComponent<ScrollList>();
        list->itemHeight = 50;
        list->spacing = 10;
        list->SetFactory([this](GameObject& parent) {
            ++made;
            GameObject* row = MakeRect(&parent, "Row", 0, 0, 10, 10);
            row->AddComponent<Image>();
            auto* button = row->AddComponent<Button>();
            ObjectHandle handle = row->handle();
            button->onClick.Add([this, handle] { clicked = world().Resolve(handle)->name(); });
            return row;
        });
        list->SetBinder([this](GameObject& row, int index) {
            row.SetName("Item" + std::to_string(index));
            ++binds;
        });
        list->SetItemCount(100);
        Step();
    }

    // The item shown at a point inside the viewport, by its row's rect.
    std::string ItemAt(Vec2 p) {
        for (int i = 0; i < list->rowCount(); ++i) {
            GameObject* row = list->row(i);
            if (row->activeSelf() && row->GetComponent<RectTransform>()->screenRect().Contains(p))
                return row->name();
        }
        return "";
    }

    Canvas* canvas = nullptr;
    ScrollList* list = nullptr;
    int made = 0, binds = 0;
    std::string clicked;
};

TEST_F(ScrollListTest, HundredItemsUseAFewRecycledRows) {
    EXPECT_EQ(list->rowCount(), 6);  // five fit in 300 units, plus one partly shown
    EXPECT_EQ(made, 6);
    EXPECT_EQ(ItemAt({200, 110}), "Item0");
    EXPECT_EQ(ItemAt({200, 175}), "Item1");

    list->SetScrollOffset(60 * 42 + 30);  // item 42 half scrolled out of the top
    Step();
    EXPECT_EQ(made, 6);
    EXPECT_EQ(ItemAt({200, 105}), "Item42");
    EXPECT_EQ(ItemAt({200, 135}), "Item43");
    EXPECT_EQ(ItemAt({200, 395}), "Item47");
    std::set<int> shown;
    for (int i = 0; i < list->rowCount(); ++i) shown.insert(list->boundIndex(i));
    EXPECT_EQ(shown, (std::set<int>{42, 43, 44, 45, 46, 47}));

    // Scrolling by one item re-binds one row, not all of them.
    int before = binds;
    list->SetScrollOffset(60 * 43 + 30);
    Step();
    EXPECT_EQ(binds - before, 1);

    list->SetScrollOffset(1e6f);  // clamped at the end
    Step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100 * 60 - 10 - 300);
    EXPECT_EQ(ItemAt({200, 395}), "Item99");
    EXPECT_EQ(list->RowForItem(0), nullptr);
}

TEST_F(ScrollListTest, RowsOutsideTheViewportAreClippedAndNotHit) {
    list->SetScrollOffset(30);  // item 0 half above the top
    Step();
    GameObject* first = list->RowForItem(0);
    ASSERT_NE(first, nullptr);
    const UiTreeState& tree = first->GetComponent<Image>()->tree();
    ASSERT_TRUE(tree.clip.enabled());
    EXPECT_EQ(tree.clip.y, 100);
    EXPECT_EQ(tree.clip.h, 300);
    // The cut-off top half of item 0 lies outside the list: a tap there is not for the row.
    EXPECT_EQ(canvas->HitTest({200, 90}), nullptr);
    Tap({200, 110});
    EXPECT_EQ(clicked, "Item0");
}

TEST_F(ScrollListTest, DraggingARowScrollsInsteadOfClickingAndFlingsOn) {
    Down({200, 350});
    Step();
    for (int i = 1; i <= 5; ++i) {
        Move({200, 350.0f - 30 * i});  // 30 units up a frame
        Step();
    }
    EXPECT_TRUE(list->dragging());
    EXPECT_FLOAT_EQ(list->scrollOffset(), 150);
    Up({200, 200});
    EXPECT_EQ(clicked, "");             // the row under the press was not clicked
    EXPECT_GT(list->velocity(), 1000);  // about 1800 units a second

    float released = list->scrollOffset();
    StepSeconds(0.5f);
    float coasted = list->scrollOffset();
    EXPECT_GT(coasted, released + 200);
    StepSeconds(3);
    EXPECT_LT(list->scrollOffset() - coasted, coasted - released);  // slowing down
    EXPECT_EQ(list->velocity(), 0);                                 // and stopped
    std::set<int> bound;
    for (int i = 0; i < list->rowCount(); ++i) bound.insert(list->boundIndex(i));
    int first = static_cast<int>(list->scrollOffset() / 60);
    EXPECT_TRUE(bound.count(first)) << "row for the item at the top";
}

TEST_F(ScrollListTest, ASmallWobbleIsStillATap) {
    Down({200, 120});
    Move({203, 124});
    Up({203, 124});
    EXPECT_EQ(clicked, "Item0");
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollListTest, FewerItemsThanFitBuildFewerRowsAndDoNotScroll) {
    list->SetItemCount(2);
    list->SetScrollOffset(500);
    Step();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    int active = 0;
    for (int i = 0; i < list->rowCount(); ++i) active += list->row(i)->activeSelf();
    EXPECT_EQ(active, 2);
}

}  // namespace
}  // namespace bx::test
