// Outlined shapes drawn over other shapes through the direct software path: only the line
// blends, whatever was drawn inside (or outside) the outline stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/RenderFixture.h"

namespace bx::test {
namespace {

struct Point {
    int x = 0, y = 0;
};

struct OutlineCase {
    std::string name;
    ShapeKind shape = ShapeKind::Circle;
    BlendMode blend = BlendMode::Alpha;
    float alpha = 1;
    std::vector<Point> inside;  // canvas pixels within the outline, off its line
    std::vector<Point> onLine;  // canvas pixels on the line
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.name;
}

// The camera sees 72 pixels per unit around the canvas centre (640, 360).
constexpr int kCx = 640, kCy = 360;
const Rgba kBackground{0, 0, 0, 255};
const Rgba kUnder{51, 102, 204, 255};  // the rectangle under the outline
const Color kUnderColor{0.2f, 0.4f, 0.8f, 1};

std::vector<OutlineCase> Cases() {
    // Circle: radius 2 (144 px), line 0.25 (18 px) inwards, so 126..144 px from the centre.
    const std::vector<Point> circleInside = {
        {kCx, kCy}, {kCx + 100, kCy}, {kCx, kCy - 110}, {kCx - 80, kCy + 80}};
    const std::vector<Point> circleLine = {
        {kCx + 135, kCy}, {kCx, kCy + 135}, {kCx - 135, kCy}, {kCx + 95, kCy - 95}};
    // Rect: 4 x 4 (144 px half size), line 18 px inwards.
    const std::vector<Point> rectInside = {{kCx, kCy}, {kCx + 110, kCy + 110}, {kCx - 120, kCy}};
    const std::vector<Point> rectLine = {{kCx + 135, kCy}, {kCx, kCy - 135}, {kCx - 135, kCy + 135}};
    // Polygon: a diamond with corners 2 units out; the line is centred on each edge.
    const std::vector<Point> polygonInside = {{kCx, kCy}, {kCx + 50, kCy - 50}, {kCx - 100, kCy}};
    const std::vector<Point> polygonLine = {{kCx + 72, kCy - 72}, {kCx - 72, kCy + 72}, {kCx - 72, kCy - 72}};
    std::vector<OutlineCase> cases;
    for (auto [shape, name, inside, line] :
         {std::tuple{ShapeKind::Circle, "circle", circleInside, circleLine},
          std::tuple{ShapeKind::Rect, "rect", rectInside, rectLine},
          std::tuple{ShapeKind::Polygon, "polygon", polygonInside, polygonLine}}) {
        cases.push_back({std::string(name) + " alpha", shape, BlendMode::Alpha, 0.5f, inside, line});
        cases.push_back({std::string(name) + " opaque", shape, BlendMode::Alpha, 1, inside, line});
        cases.push_back({std::string(name) + " additive", shape, BlendMode::Additive, 1, inside, line});
        cases.push_back(
            {std::string(name) + " faded additive", shape, BlendMode::Additive, 0.5f, inside, line});
    }
    return cases;
}

// What the line's red over kUnder gives.
Rgba Expected(const OutlineCase& c) {
    int a = static_cast<int>(c.alpha * 255 + 0.5f);
    if (c.blend == BlendMode::Additive) return {std::min(255, kUnder.r + a), kUnder.g, kUnder.b, 255};
    return {(255 * a + kUnder.r * (255 - a)) / 255, kUnder.g * (255 - a) / 255, kUnder.b * (255 - a) / 255,
            255};
}

class OutlineBlendTest : public RenderFixture, public ::testing::WithParamInterface<OutlineCase> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject* cam = world().CreateObject("Camera");
        cam->AddComponent<Camera>()->background = {kBackground.r / 255.0f, kBackground.g / 255.0f,
                                                   kBackground.b / 255.0f, 1};
    }
    ShapeRenderer* Shape(const std::string& name, int layer) {
        GameObject* o = world().CreateObject(name);
        auto* s = o->AddComponent<ShapeRenderer>();
        s->sortingLayer = layer;
        return s;
    }
};

TEST_P(OutlineBlendTest, OutlinesBlendOnlyTheirLineAndLeaveWhatIsInsideThem) {
    const OutlineCase& c = GetParam();
    ShapeRenderer* under = Shape("Under", 0);
    under->size = {6, 6};
    under->color = kUnderColor;
    ShapeRenderer* outline = Shape("Outline", 1);
    outline->shape = c.shape;
    outline->filled = false;
    outline->outlineWidth = 0.25f;
    outline->radius = 2;
    outline->size = {4, 4};
    outline->points = {{0, 2}, {2, 0}, {0, -2}, {-2, 0}};
    outline->color = {1, 0, 0, 1};
    outline->alpha = c.alpha;
    outline->blend = c.blend;
    Frame();
    for (Point p : c.inside) {
        Rgba got = Pixel(p.x, p.y);
        EXPECT_EQ(got.r, kUnder.r) << "inside at " << p.x << "," << p.y;
        EXPECT_EQ(got.g, kUnder.g) << "inside at " << p.x << "," << p.y;
        EXPECT_EQ(got.b, kUnder.b) << "inside at " << p.x << "," << p.y;
    }
    Rgba want = Expected(c);
    for (Point p : c.onLine) {
        Rgba got = Pixel(p.x, p.y);
        EXPECT_NEAR(got.r, want.r, 2) << "line at " << p.x << "," << p.y;
        EXPECT_NEAR(got.g, want.g, 2) << "line at " << p.x << "," << p.y;
        EXPECT_NEAR(got.b, want.b, 2) << "line at " << p.x << "," << p.y;
    }
    Rgba outside = Pixel(kCx + 190, kCy + 190);  // still on the rectangle, past the outline
    EXPECT_EQ(outside.b, kUnder.b);
    EXPECT_EQ(Pixel(kCx + 300, kCy).b, kBackground.b);  // past the rectangle
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutlineBlendTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

}  // namespace
}  // namespace bx::test
