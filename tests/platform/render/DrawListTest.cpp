/*
 * Feeds shapes into a DrawList and checks the commands, vertices and indices it holds, without a
 * renderer or a window. An Add call with something to draw writes vertices and indices, and either
 * extends the last command or opens a new one. A command names its ranges by first position and
 * count, and its indices count from its own first vertex, not from the start of the list. Sort
 * reorders the commands; Clear empties the list for the next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Textures.h"

namespace bx {
namespace {

DrawState At(DrawSpace space, int layer, int order) {
    DrawState s;
    s.space = space;
    s.layer = layer;
    s.order = order;
    return s;
}

// Space outranks layer, so the two Screen rects at layer -5 still come after the World one at
// layer 2. The two rects at World layer 0, order 7 tie on every key and must keep their submission
// order, 2 before 2.5.
TEST(DrawList, SortPutsWorldBeforeScreenThenLayerThenOrderThenSubmission) {
    DrawList list;
    // Submitted out of order; the tag colour says where each must end up.
    struct Case {
        DrawState state;
        float tag;
    };
    const std::vector<Case> cases = {
        {At(DrawSpace::Screen, -5, 0), 5},  {At(DrawSpace::World, 2, 0), 3},
        {At(DrawSpace::World, 0, 7), 2},    {At(DrawSpace::World, 0, -1), 0},
        {At(DrawSpace::World, 0, 7), 2.5f}, {At(DrawSpace::Screen, -5, 1), 6},
        {At(DrawSpace::World, 0, 1), 1},
    };
    for (const Case& c : cases) list.AddRect(c.state, {0, 0}, {1, 1}, 0, Color{c.tag, 0, 0, 1});
    list.Sort();
    std::vector<float> tags;
    // Vertices are found through firstVertex, because after sorting a command's position no longer
    // tells where its vertices lie.
    for (const DrawCommand& cmd : list.commands()) tags.push_back(list.vertices()[cmd.firstVertex].color.r);
    EXPECT_EQ(tags, (std::vector<float>{0, 1, 2, 2.5f, 3, 5, 6}));
}

// Only the last command can be extended: the fourth shape has the first one's state, but the layer
// 2 rect lies between, so it opens a third command.
TEST(DrawList, ConsecutiveShapesWithTheSameStateShareOneCommand) {
    DrawList list;
    DrawState s = At(DrawSpace::World, 1, 0);
    list.AddRect(s, {0, 0}, {1, 1}, 0, Color::White());
    list.AddCircle(s, {2, 0}, 1, Color::White(), 12);
    list.AddRect(At(DrawSpace::World, 2, 0), {0, 0}, {1, 1}, 0, Color::White());
    list.AddRect(s, {0, 0}, {1, 1}, 0, Color::White());
    ASSERT_EQ(list.commands().size(), 3u);
    // The rect brings 4 vertices and 6 indices; the circle of 12 segments brings 13 vertices and
    // 12 triangles, 36 indices.
    EXPECT_EQ(list.commands()[0].vertexCount, 4u + 13u);
    EXPECT_EQ(list.commands()[0].indexCount, 6u + 36u);
    // The merged circle's indices point at its own vertices, after the rect's four.
    EXPECT_EQ(list.indices()[list.commands()[0].firstIndex + 6], 4);
}

TEST(DrawList, EveryShapeIndexesOnlyItsOwnVertices) {
    DrawState s;
    const std::vector<Vec2> star = {{0, 0}, {1, 0}, {1.2f, 1}, {0.5f, 1.5f}, {-0.2f, 1}};
    // Lambdas without captures convert to plain function pointers, so the star's points come in as
    // a parameter.
    std::vector<void (*)(DrawList&, const DrawState&, const std::vector<Vec2>&)> shapes = {
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddRect(st, {1, 1}, {2, 1}, 30, {});
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddRectOutline(st, {1, 1}, {2, 1}, 0, 0.1f, {});
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddCircle(st, {1, 1}, 2, {}, 3);
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddCircleOutline(st, {1, 1}, 2, 0.3f, {});
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            // Both ends coincide, so the capsule has no direction to take its sides from.
            l.AddCapsule(st, {0, 0}, {0, 0}, 1, {});
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddCapsule(st, {0, 0}, {3, 1}, 0.2f, {}, 5);
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>& p) { l.AddPolygon(st, p, {}); },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddLine(st, {0, 0}, {0, 0}, 0.1f, {});
        },
        [](DrawList& l, const DrawState& st, const std::vector<Vec2>&) {
            l.AddGlow(st, {0, 0}, 1, {1, 1, 1, 1});
        },
    };
    for (size_t k = 0; k < shapes.size(); ++k) {
        DrawList list;
        list.AddRect(s, {0, 0}, {1, 1}, 0, {});  // something before, so offsets matter
        shapes[k](list, s, star);
        for (const DrawCommand& cmd : list.commands()) {
            EXPECT_EQ(cmd.indexCount % 3, 0u) << "shape " << k;
            for (uint32_t i = 0; i < cmd.indexCount; ++i) {
                int index = list.indices()[cmd.firstIndex + i];
                EXPECT_GE(index, 0) << "shape " << k;
                EXPECT_LT(static_cast<uint32_t>(index), cmd.vertexCount) << "shape " << k;
            }
        }
    }
}

// Five indices hold one whole triangle, so the last two, -3 and 2, are dropped. In the triangle
// kept, 9 is past the three vertices and becomes 2, the last valid index.
TEST(DrawList, RawTrianglesWithIndicesOutsideTheirVerticesAreClamped) {
    DrawList list;
    const Vertex v[3] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    const int bad[5] = {0, 1, 9, -3, 2};  // one whole triangle and a stray pair
    list.AddTriangles(DrawState{}, v, bad);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].indexCount, 3u);
    EXPECT_EQ(list.indices().size(), 3u);
    EXPECT_EQ(list.indices()[2], 2);
}

TEST(DrawList, PolygonWithFewerThanThreePointsAddsNothing) {
    DrawList list;
    const Vec2 two[2] = {{0, 0}, {1, 1}};
    list.AddPolygon(DrawState{}, two, Color::White());
    EXPECT_TRUE(list.commands().empty());
}

TEST(DrawList, GlowIsOneQuadOfTheGlowTextureUprightInItsSpace) {
    DrawList list;
    DrawState world;
    list.AddGlow(world, {0, 0}, 2, {1, 0.5f, 0, 1});
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].state.texture, Textures::Glow());
    EXPECT_EQ(list.commands()[0].vertexCount, 4u);
    // First corner is the image's top-left: up in the world.
    EXPECT_EQ(list.vertices()[0].position, (Vec2{-2, 2}));
}

TEST(DrawList, ClearKeepsCapacitySoFramesDoNotReallocate) {
    DrawList list;
    // The layer changes from one circle to the next, so none merge and the command array grows to
    // 500 entries too.
    for (int i = 0; i < 500; ++i) list.AddCircle(At(DrawSpace::World, i % 7, 0), {0, 0}, 1, {});
    size_t vertices = list.vertices().capacity(), commands = list.commands().capacity();
    list.Clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(list.vertices().capacity(), vertices);
    EXPECT_EQ(list.commands().capacity(), commands);
}

}  // namespace
}  // namespace bx
