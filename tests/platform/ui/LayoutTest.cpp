/*
 * Checks UI layout and drawing by numbers alone: rectangles worked out from anchors and layout
 * groups, and the vertices that widgets add to a DrawList. The canvas tests build a small tree of
 * objects, call Layout, then read screenRect or call Draw and inspect the list. Rectangles are x,
 * y, width and height with y growing downwards. The last test builds its tree from a JSON template
 * instead and follows it through to the same layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Textures.h"
#include "platform/templates/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Widgets.h"

namespace bx::test {
namespace {

// One row of rect settings and the rectangle that Compute must return for them.
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;  // inside a parent at (100, 50), 400 x 200
};

TEST(RectTransform, PlacesRectsFromAnchorsPivotAndOffsets) {
    const UiRect parent{100, 50, 400, 200};
    const RectCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
        {"bottom-right, pivot at its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 30},
         {440, 210, 50, 30}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 55, 400, 30}},
        {"pivot moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 40},
         {300, 110, 100, 40}},
    };
    for (const RectCase& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        // The size is the anchor box plus sizeDelta, and the pivot is the point of the rect placed
        // at the anchor plus position. The centred case has its anchor at (300, 150); taking off
        // half of 100 x 40 gives (250, 130). Stretched with margins, 400 - 20 leaves a width of
        // 380.
        EXPECT_EQ(rt.Compute(parent), c.expected) << c.what;
    }
}

TEST(RectTransform, OffsetsAreTheEdgesFromTheAnchorBox) {
    RectTransform rt;
    rt.pivot = {0.25f, 0.75f};
    rt.SetStretch(10, 20, 30, 40);
    // The arguments are left, top, right and bottom margins: 400 - 10 - 30 is 360 and 200 - 20 -
    // 40 is 140. The uneven pivot shows that the result does not depend on it.
    EXPECT_EQ(rt.Compute({0, 0, 400, 200}), (UiRect{10, 20, 360, 140}));
    EXPECT_EQ(rt.offsetMin(), (Vec2{10, 20}));
    // Measured from the far corner of the anchor box, so margins inside the parent come out
    // negative.
    EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -40}));
}

class CanvasLayout : public UiFixture {};

TEST_F(CanvasLayout, ChildRectsNestAndFollowTheObjectsPositionAndScale) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas, "Panel", 100, 100, 400, 200);
    GameObject* child = MakeRect(panel, "Child", 0, 0, 0, 0);
    child->GetComponent<RectTransform>()->SetStretch(10, 10, 10, 10);
    canvas->Layout();
    // The panel's rect drawn in by 10 on each side.
    EXPECT_EQ(child->GetComponent<RectTransform>()->screenRect(), (UiRect{110, 110, 380, 180}));

    // Scaling the panel by 2 about its pivot (its top-left) doubles the child and its offset.
    panel->SetLocalScale({2, 2, 1});
    // The object's local position is added to the place the anchors give, so the panel moves from
    // 100 to 105.
    panel->SetLocalPosition({5, 0, 0});
    canvas->Layout();
    EXPECT_EQ(panel->GetComponent<RectTransform>()->screenRect(), (UiRect{105, 100, 800, 400}));
    // The margin of 10 is doubled as well: 105 + 20 is 125, and 380 becomes 760.
    EXPECT_EQ(child->GetComponent<RectTransform>()->screenRect(), (UiRect{125, 120, 760, 360}));
}

TEST_F(CanvasLayout, AnotherReferenceSizeScalesToFitTheScreen) {
    Canvas* canvas = MakeCanvas();
    canvas->referenceSize = {640, 360};
    GameObject* box = MakeRect(canvas, "Box", 10, 10, 100, 50);
    canvas->Layout();
    // The factor is the screen size over the reference size, and the box's position and size are
    // both multiplied by it.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(box->GetComponent<RectTransform>()->screenRect(), (UiRect{20, 20, 200, 100}));
}

// One group setting with the rectangles its three visible children must get, in child order.
struct LayoutCase {
    const char* what;
    LayoutKind kind;
    bool stretch;
    UiRect first, second, third;
};

TEST_F(CanvasLayout, LayoutGroupPlacesChildrenInRowsColumnsAndGrids) {
    // The group starts at (100, 100), and padding of 10 on the left and 20 at the top puts the
    // first child at (110, 120). In a row the next x is 110 + 40 + 10, in a column the next y is
    // 120 + 30 + 5. Stretching across leaves 200 - 10 - 20 = 170.
    const LayoutCase cases[] = {
        {"row", LayoutKind::Row, false, {110, 120, 40, 30}, {160, 120, 40, 30}, {210, 120, 40, 30}},
        {"column", LayoutKind::Column, false, {110, 120, 40, 30}, {110, 155, 40, 30}, {110, 190, 40, 30}},
        {"column stretched across",
         LayoutKind::Column,
         true,
         {110, 120, 170, 30},
         {110, 155, 170, 30},
         {110, 190, 170, 30}},
        {"grid of two columns",
         LayoutKind::Grid,
         false,
         {110, 120, 50, 50},
         {170, 120, 50, 50},
         {110, 175, 50, 50}},
    };
    for (const LayoutCase& c : cases) {
        Canvas* canvas = MakeCanvas();
        GameObject* group = MakeRect(canvas, "Group", 100, 100, 200, 300);
        auto* layout = group->AddComponent<LayoutGroup>();
        layout->kind = c.kind;
        layout->padding = {10, 20, 20, 0};
        layout->spacing = {10, 5};
        layout->stretchCross = c.stretch;
        // Used by the grid alone: its children take the cell size, while those in a row keep their
        // own 40 x 30. With two columns the third child wraps to y 120 + 50 + 5.
        layout->cellSize = {50, 50};
        layout->columns = 2;
        GameObject* items[3];
        for (auto& item : items) item = MakeRect(group, "Item", 0, 0, 40, 30);
        GameObject* hidden = MakeRect(group, "Hidden", 0, 0, 40, 30);
        hidden->SetActive(false);  // inactive children take no place
        canvas->Layout();
        EXPECT_EQ(items[0]->GetComponent<RectTransform>()->screenRect(), c.first) << c.what;
        EXPECT_EQ(items[1]->GetComponent<RectTransform>()->screenRect(), c.second) << c.what;
        EXPECT_EQ(items[2]->GetComponent<RectTransform>()->screenRect(), c.third) << c.what;
        // Clears this case's canvas and runs a frame before the next case builds its own.
        world().Destroy(&canvas->gameObject());
        Step();
    }
}

TEST_F(CanvasLayout, WidgetsDrawInHierarchyOrderInTheCanvasLayer) {
    Canvas* canvas = MakeCanvas(UiLayer::Dialogs, 2);
    GameObject* back = MakeRect(canvas, "Back", 0, 0, 100, 100);
    back->AddComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* front = MakeRect(back, "Front", 10, 10, 20, 20);
    front->AddComponent<Image>()->color = {0, 1, 0, 1};
    GameObject* hidden = MakeRect(canvas, "Hidden", 0, 0, 10, 10);
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    canvas->Layout();
    // Back and Front; the inactive image is not collected.
    ASSERT_EQ(canvas->widgets().size(), 2u);

    DrawList list;
    canvas->Draw(list);
    list.Sort();
    ASSERT_FALSE(list.commands().empty());
    for (const DrawCommand& c : list.commands()) {
        EXPECT_EQ(c.state.space, DrawSpace::Screen);
        EXPECT_EQ(c.state.layer, UiLayer::Dialogs);
    }
    // The parent's red comes before the child's green.
    const auto& v = list.vertices();
    size_t firstGreen = v.size(), lastRed = 0;
    // Finds the last red and the first green vertex in the buffer, so the comparison below covers
    // the whole of both images.
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].color.r == 1) lastRed = i;
        if (v[i].color.g == 1 && firstGreen == v.size()) firstGreen = i;
    }
    EXPECT_LT(lastRed, firstGreen);
}

TEST_F(CanvasLayout, CanvasGroupAlphaMultipliesOverItsSubtree) {
    Canvas* canvas = MakeCanvas();
    GameObject* outer = MakeRect(canvas, "Outer", 0, 0, 100, 100);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeRect(outer, "Inner", 0, 0, 50, 50);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = inner->AddComponent<Image>();
    image->color = {1, 1, 1, 0.8f};
    canvas->Layout();
    DrawList list;
    canvas->Draw(list);
    ASSERT_FALSE(list.vertices().empty());
    // Both groups apply, 0.5 * 0.5, on top of the image's own alpha, which gives 0.2.
    for (const Vertex& v : list.vertices()) EXPECT_FLOAT_EQ(v.color.a, 0.8f * 0.25f);

    // A fade tween drives the group as a Fadeable.
    world().tweens().Fade(outer, 0, 0.1f);
    // Twice the length of the fade, so it has surely ended.
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(outer->GetComponent<CanvasGroup>()->alpha, 0);
}

TEST_F(CanvasLayout, RadialFillSweepsClockwiseFromTheTop) {
    Canvas* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas, "Gauge", 100, 100, 100, 100);
    auto* image = o->AddComponent<Image>();
    image->fill = ImageFill::Radial;
    image->SetFillAmount(0.25f);
    canvas->Layout();
    DrawList list;
    canvas->Draw(list);
    ASSERT_FALSE(list.vertices().empty());
    // A quarter turn from twelve o'clock covers the top-right quarter, corner included.
    bool corner = false;
    for (const Vertex& v : list.vertices()) {
        // The centre of the gauge is (150, 150). With y growing downwards, the top-right quarter
        // has x from 150 up and y from 150 down to 100.
        EXPECT_GE(v.position.x, 150 - 1e-3f);
        EXPECT_LE(v.position.y, 150 + 1e-3f);
        // The sweep is cut from the full square, so it reaches the corner (200, 100), which a
        // round gauge would miss.
        if (Distance(v.position, Vec2{200, 100}) < 1e-3f) corner = true;
    }
    EXPECT_TRUE(corner);

    // An empty gauge adds no vertices at all rather than a sliver without area.
    image->SetFillAmount(0);
    DrawList empty;
    canvas->Draw(empty);
    EXPECT_TRUE(empty.vertices().empty());
}

TEST_F(CanvasLayout, AScrolledPictureIsCutWhereItWrapsAndEachPieceShowsItsShare) {
    // A plain 4 x 4 picture is enough, because the test looks at texture coordinates and not at
    // colours.
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    Canvas* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas, "Band", 100, 100, 200, 50);
    auto* image = o->AddComponent<Image>();
    image->SetTexture(Textures::FromPixels(4, 4, pixels.data()));
    image->textureOffset = {1.25f, 0};  // a quarter of the picture along, once round already
    canvas->Layout();
    DrawList list;
    canvas->Draw(list);
    // Two pieces: the picture's last three quarters from the left edge, then its first quarter.
    float split = -1;
    // The offset 1.25 wraps to 0.25. The first piece runs from u 0.25 to 1 over 150 pixels, the
    // second from 0 to 0.25 over the last 50, so both outer edges show 0.25.
    for (const Vertex& v : list.vertices()) {
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
        if (std::fabs(v.position.x - 100) < 1e-3f) EXPECT_NEAR(v.uv.x, 0.25f, 1e-5f);
        if (std::fabs(v.position.x - 300) < 1e-3f) EXPECT_NEAR(v.uv.x, 0.25f, 1e-5f);
        // A u of 1 occurs where the first piece ends, which is the seam at x 250.
        if (std::fabs(v.uv.x - 1) < 1e-5f) split = v.position.x;
    }
    EXPECT_NEAR(split, 100 + 200 * 0.75f, 1e-3f);
    // Two quads of four vertices. The seam needs its own vertices on each side, since u is 1 on
    // the left and 0 on the right.
    EXPECT_EQ(list.vertices().size(), 8u);

    image->textureOffset = {0, 0};  // unscrolled: the one quad as before
    DrawList plain;
    canvas->Draw(plain);
    EXPECT_EQ(plain.vertices().size(), 4u);
}

TEST_F(CanvasLayout, TemplatesBuildWidgetsAndNameBadFields) {
    // Three values are wrong on purpose: an unknown fill, a negative repeatInterval and a sprite
    // that does not exist.
    Json doc = Json::parse(R"({
        "name": "Popup",
        "components": [ { "type": "Canvas", "layer": "Dialogs", "order": 3 }, { "type": "RectTransform", "stretch": true } ],
        "children": [ { "name": "Ok", "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
              "position": [0, -20], "size": [200, 60] },
            { "type": "Image", "color": "#40C060", "fill": "sideways", "sprite": "UI/NoSuchIcon" },
            { "type": "Button", "repeatInterval": -1 } ] } ]
    })");
    // The last argument is the name that log messages use for this template, as checked below.
    GameObject* popup = Templates::InstantiateJson(world(), doc, "UI/Popup.json");
    ASSERT_NE(popup, nullptr);
    auto* canvas = popup->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingLayer, UiLayer::Dialogs);
    EXPECT_EQ(canvas->orderInLayer, 3);
    EXPECT_TRUE(logs().Contains("UI/Popup.json"));
    EXPECT_TRUE(logs().Contains("fill"));
    EXPECT_TRUE(logs().Contains("repeatInterval"));
    EXPECT_TRUE(logs().Contains("UI/NoSuchIcon"));
    GameObject* ok = popup->FindChild("Ok");
    // A bad field is logged and falls back to a plain value, while the rest of the object is still
    // built.
    EXPECT_EQ(ok->GetComponent<Image>()->fill, ImageFill::None);
    EXPECT_EQ(ok->GetComponent<Button>()->repeatInterval, 0);
    EXPECT_EQ(ok->GetComponent<Image>()->texture(), 0u);
    canvas->Layout();
    // The popup stretches over the 1280 x 720 screen. The button's anchor is at the bottom centre:
    // 640 - 100 gives x 540, and 720 - 20 - 60 gives y 640.
    EXPECT_EQ(ok->GetComponent<RectTransform>()->screenRect(), (UiRect{540, 640, 200, 60}));
}

}  // namespace
}  // namespace bx::test
