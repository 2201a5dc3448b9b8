// Sprites that repeat their image instead of stretching it: tiled strips that grow with their
// size, and a texture scale that repeats the image across a stretched sprite.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Drawables.h"
#include "platform/render/Textures.h"
#include "support/WorldFixture.h"

namespace bx {
namespace {

class SpriteTiling : public test::WorldFixture {
protected:
    // A 4 x 2 pixel image at 1 pixel per unit, drawn from its left edge.
    Sprite* MakeSprite() {
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFFu);
        GameObject* o = world().CreateObject("Strip");
        Sprite* sprite = o->AddComponent<Sprite>();
        sprite->SetTexture(Textures::FromPixels(4, 2, pixels.data()));
        sprite->pixelsPerUnit = 1;
        sprite->pivot = {0, 0.5f};
        return sprite;
    }
    // Left and right x and the u range of each quad drawn, in order.
    struct Quad {
        float left, right, uMax;
    };
    std::vector<Quad> Quads(Sprite& sprite) {
        DrawList list;
        sprite.Draw(list);
        std::vector<Quad> quads;
        const auto& v = list.vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            quads.push_back({v[i].position.x, v[i + 1].position.x, v[i + 1].uv.x});
        return quads;
    }
};

TEST_F(SpriteTiling, ATiledSpriteRepeatsItsImageAtItsOwnSizeAndCutsTheLastTile) {
    Sprite* sprite = MakeSprite();
    sprite->tiled = true;
    sprite->size = {10, 2};
    std::vector<Quad> quads = Quads(*sprite);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].left, 0);
    EXPECT_FLOAT_EQ(quads[1].left, 4);
    EXPECT_FLOAT_EQ(quads[2].left, 8);
    EXPECT_FLOAT_EQ(quads[2].right, 10);
    EXPECT_FLOAT_EQ(quads[0].uMax, 1);
    EXPECT_FLOAT_EQ(quads[2].uMax, 0.5f);  // half the image in the cut tile, not a squeezed whole one

    sprite->size = {4, 2};  // exactly one tile
    EXPECT_EQ(Quads(*sprite).size(), 1u);
}

TEST_F(SpriteTiling, TextureScaleRepeatsTheImageAcrossAStretchedSpriteThatFollowsTheObjectScale) {
    Sprite* sprite = MakeSprite();
    sprite->textureScale = {2.5f, 1};
    sprite->gameObject().SetLocalScale({2.5f, 1, 1});  // stretched 2.5 times: each repeat keeps its width
    std::vector<Quad> quads = Quads(*sprite);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].left, 4);
    EXPECT_FLOAT_EQ(quads[2].right, 10);
    EXPECT_FLOAT_EQ(quads[2].uMax, 0.5f);
}

// A stretched beam's middle piece repeats its image by odd factors; rounding must never put a
// texture coordinate past the image's edge, which the renderer refuses for the whole batch.
TEST_F(SpriteTiling, TextureCoordinatesStayInsideTheImageForAnyRepeat) {
    Sprite* sprite = MakeSprite();
    sprite->size = {8, 12};
    for (int i = 1; i < 400; ++i) {
        const float repeat = 0.37f * static_cast<float>(i);
        sprite->textureScale = {repeat, 1};
        DrawList list;
        sprite->Draw(list);
        for (const auto& vertex : list.vertices()) {
            ASSERT_GE(vertex.uv.x, 0.0f) << repeat;
            ASSERT_LE(vertex.uv.x, 1.0f) << repeat;
            ASSERT_LE(vertex.uv.y, 1.0f) << repeat;
        }
    }
}

// Scrolling skies and rivers: the offset moves the image inside the sprite and wraps it round.
TEST_F(SpriteTiling, ATextureOffsetScrollsTheImageAndWrapsItRound) {
    struct Case {
        float offset;  // texture offset x, in repeats
        std::vector<float> lefts, uMins, uMaxes;
    };
    const Case cases[] = {
        {0, {0}, {0}, {1}},
        {0.25f, {0, 3}, {0.25f, 0}, {1, 0.25f}},   // the image's last three quarters, then its first
        {1.25f, {0, 3}, {0.25f, 0}, {1, 0.25f}},   // only the fraction counts
        {-0.75f, {0, 3}, {0.25f, 0}, {1, 0.25f}},  // and a negative offset wraps the same way
    };
    Sprite* sprite = MakeSprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        sprite->textureOffset = {c.offset, 0};
        DrawList list;
        sprite->Draw(list);
        const auto& v = list.vertices();
        ASSERT_EQ(v.size(), 4 * c.lefts.size());
        for (size_t q = 0; q < c.lefts.size(); ++q) {
            EXPECT_NEAR(v[4 * q].position.x, c.lefts[q], 1e-5f);
            EXPECT_NEAR(v[4 * q].uv.x, c.uMins[q], 1e-5f);
            EXPECT_NEAR(v[4 * q + 1].uv.x, c.uMaxes[q], 1e-5f);
        }
        EXPECT_FLOAT_EQ(v[0].position.x, 0);  // the strip still spans 0..4
        EXPECT_FLOAT_EQ(v[v.size() - 3].position.x, 4);
    }
    // Repeated twice and scrolled half an image up: rows are cut as columns are, uvs in the image.
    sprite->textureOffset = {0.5f, 0.5f};
    sprite->textureScale = {2, 1};
    DrawList list;
    sprite->Draw(list);
    EXPECT_EQ(list.vertices().size(), 4u * 3 * 2);
    for (const auto& vertex : list.vertices()) {
        EXPECT_GE(vertex.uv.x, 0.0f);
        EXPECT_LE(vertex.uv.x, 1.0f);
        EXPECT_GE(vertex.uv.y, 0.0f);
        EXPECT_LE(vertex.uv.y, 1.0f);
    }
}

TEST_F(SpriteTiling, ARunawaySizeDrawsOneStretchedImageAndAnEmptyOneNothing) {
    Sprite* sprite = MakeSprite();
    sprite->tiled = true;
    sprite->size = {4.0f * (Sprite::kMaxTiles + 1), 2};
    std::vector<Quad> quads = Quads(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].right, 4.0f * (Sprite::kMaxTiles + 1));

    sprite->tiled = false;
    sprite->size = {};
    sprite->textureScale = {0, 1};
    EXPECT_TRUE(Quads(*sprite).empty());
}

TEST_F(SpriteTiling, ASpriteTurnedByWholeQuarterTurnsStaysAnExactlyUprightQuad) {
    // Sprites turned to face left (180) or up (90) must stay axis-aligned to the bit: the renderer
    // draws upright quads on its fast path and leaves a seam between neighbours otherwise.
    Sprite* sprite = MakeSprite();
    for (float degrees : {90.0f, 180.0f, -90.0f, 270.0f}) {
        sprite->gameObject().SetLocalRotation(degrees);
        sprite->gameObject().SetLocalPosition({3.3f, 1.7f, 0});
        DrawList list;
        sprite->Draw(list);
        const auto& v = list.vertices();
        ASSERT_EQ(v.size(), 4u);
        const bool rows = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y;
        const bool columns = v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x;
        EXPECT_TRUE(rows || columns) << degrees;
    }
    sprite->gameObject().SetLocalRotation(180);
    DrawList list;
    sprite->Draw(list);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 3.3f);  // the left edge turned to the right
    EXPECT_FLOAT_EQ(list.vertices()[1].position.x, 3.3f - 4);
}

}  // namespace
}  // namespace bx
