// Pictures drawn in rounded or round shapes stay inside their image: a corner or rim point that
// rounding puts a hair outside the rect must not ask for texture outside 0..1, which SDL refuses
// for the whole batch (the picture then fails to draw).
#include "platform/ui/UiGeometry.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

TEST(UiGeometry, RoundedAndRoundPicturesAskOnlyForTextureInsideTheImage) {
    const UiRect rects[] = {{0, 0, 100, 100},
                            {13.7f, 521.3f, 87.1f, 64.9f},
                            {1003.3f, 17.9f, 71.3f, 71.3f},
                            {640.1f, 360.7f, 3.3f, 250.9f},
                            {1.1f, 2.2f, 333.3f, 33.3f}};
    for (const UiRect& r : rects) {
        UiFill fill;
        fill.uvRect = r;
        fill.uvMin = {0.25f, 0};
        fill.uvMax = {0.75f, 1};
        DrawList list;
        DrawState state;
        state.space = DrawSpace::Screen;
        state.texture = 1;
        for (float radius : {3.0f, 9.9f, 1000.0f}) AddRoundedRect(list, state, r, radius, fill);
        AddRadialFill(list, state, r, UiShape::Ellipse, 1, 0, true, 0, fill);
        AddRadialFill(list, state, r, UiShape::Ellipse, 0.7f, 33, false, 0, fill);
        AddRadialFill(list, state, r, UiShape::Ellipse, 1, 0, true, 4, fill);
        AddRadialFill(list, state, r, UiShape::Rect, 0.9f, 10, true, 0, fill);
        ASSERT_FALSE(list.vertices().empty());
        for (const Vertex& v : list.vertices()) {
            EXPECT_TRUE(v.uv.x >= 0.25f && v.uv.x <= 0.75f && v.uv.y >= 0 && v.uv.y <= 1)
                << "rect " << r.x << "," << r.y << " " << r.w << "x" << r.h << ": uv " << v.uv.x << ", "
                << v.uv.y;
        }
    }
}

}  // namespace
}  // namespace bx::test
