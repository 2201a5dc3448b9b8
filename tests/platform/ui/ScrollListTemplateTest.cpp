/*
 * Checks that a scroll list can build its rows from a JSON item template instead of a factory
 * function. The fixture writes the template to a temporary folder and makes that the resource
 * root; the list then loads it by a path without the extension, and the binder fills in each row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Widgets.h"

namespace bx::test {
namespace {

// Rows made from an item template in a scratch assets folder.
class ScrollListTemplate : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::filesystem::create_directories(assets_.path() / "UI");
        std::ofstream(assets_.path() / "UI" / "Row.json") << R"({
            "name": "Row",
            "components": [ { "type": "RectTransform" }, { "type": "Image", "color": "#303850" } ],
            "children": [ { "name": "Name", "components": [
                { "type": "RectTransform", "stretch": true }, { "type": "TextWidget", "size": 20 } ] } ]
        })";
        // The temporary stream above closes at the end of its statement, so the file is complete
        // before the root is set.
        Resources::SetRoot(assets_.path());
    }

private:
    TempDir assets_;
};

TEST_F(ScrollListTemplate, RowsAreBuiltFromTheItemTemplateAndBound) {
    Canvas* canvas = MakeCanvas();
    auto* list = MakeRect(canvas, "Roster", 0, 0, 300, 200)->AddComponent<ScrollList>();
    list->itemTemplate = "UI/Row";
    list->itemHeight = 40;
    list->spacing = 0;
    list->SetBinder([](GameObject& row, int index) {
        // The binder finds the label by its name, which must match the child's name in the
        // template.
        row.FindChild("Name")->GetComponent<TextWidget>()->SetText("Fighter " + std::to_string(index));
    });
    list->SetItemCount(100);
    Step();
    // Five rows of 40 fill the 200 viewport, plus one for a partly shown item.
    EXPECT_EQ(list->rowCount(), 6);
    GameObject* third = list->RowForItem(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->FindChild("Name")->GetComponent<TextWidget>()->text(), "Fighter 2");
    // Item 2 starts at 2 * 40 = 80, and the row takes the list's full width.
    EXPECT_EQ(third->GetComponent<RectTransform>()->screenRect(), (UiRect{0, 80, 300, 40}));
}

TEST_F(ScrollListTemplate, AMissingItemTemplateIsLoggedAndShowsNothing) {
    Canvas* canvas = MakeCanvas();
    auto* list = MakeRect(canvas, "Roster", 0, 0, 300, 300)->AddComponent<ScrollList>();
    list->itemTemplate = "UI/NoSuchRow";
    list->SetItemCount(50);
    Step(3);
    EXPECT_EQ(list->rowCount(), 0);
    // The log must name both the list's object and the template path.
    EXPECT_TRUE(logs().Contains("Roster"));
    EXPECT_TRUE(logs().Contains("UI/NoSuchRow"));
}

}  // namespace
}  // namespace bx::test
