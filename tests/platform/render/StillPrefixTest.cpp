// A frame whose backdrop is copied from the frames before holds the same pixels as one drawn
// from scratch, and the copy is dropped as soon as anything the backdrop depends on changes.
#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Textures.h"

namespace bx::test {
namespace {

class StillPrefixTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = world().CreateObject("Camera")->AddComponent<Camera>();
        // The backdrop: a sky, a picture, a glow; then a moving figure and a shade over all.
        sky = Shape({0, 0, 0}, {30, 12}, {0.2f, 0.3f, 0.8f, 1}, -10);
        sky->gradient = true;
        sky->colorBottom = {0.9f, 0.5f, 0.3f, 1};
        pixels.assign(16 * 16, 0);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u);
        picture = Textures::FromPixels(16, 16, pixels.data());
        GameObject* p = world().CreateObject("Picture");
        p->SetPosition({-3, 1, 0});
        auto* sprite = p->AddComponent<Sprite>();
        sprite->SetTexture(picture);
        sprite->size = {3, 3};
        sprite->sortingLayer = -5;
        GameObject* g = world().CreateObject("Sun");
        g->SetPosition({4, 2, 0});
        auto* glow = g->AddComponent<Glow>();
        glow->radius = 2;
        glow->sortingLayer = -4;
        figure = Shape({0, -1, 0}, {1, 2}, {1, 1, 1, 1}, 5);
        Shape({640, 360, 0}, {1280, 720}, {0, 0, 0.1f, 0.6f}, 100)->space = DrawSpace::Screen;
    }
    ShapeRenderer* Shape(Vec3 at, Vec2 size, Color color, int layer) {
        GameObject* o = world().CreateObject("Shape");
        o->SetPosition(at);
        auto* s = o->AddComponent<ShapeRenderer>();
        s->size = size;
        s->color = color;
        s->sortingLayer = layer;
        return s;
    }
    // The frame as drawn, then the same sorted list drawn again from a cleared target.
    void ExpectSameAsDrawnAgain(const std::string& when) {
        const SDL_Surface* s = surface();
        const size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
        std::vector<uint8_t> shown(bytes);
        std::memcpy(shown.data(), s->pixels, bytes);
        renderer().Clear(camera->background);
        renderer().Draw(renderer().list(), camera);
        EXPECT_EQ(std::memcmp(shown.data(), s->pixels, bytes), 0) << when;
    }

    Camera* camera = nullptr;
    ShapeRenderer* sky = nullptr;
    ShapeRenderer* figure = nullptr;
    TextureId picture = 0;
    std::vector<uint32_t> pixels;
};

TEST_F(StillPrefixTest, ACopiedBackdropGivesThePixelsOfOneDrawnAgainAndAnyChangeToItRedrawsIt) {
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"the sky's colour",
         [&] {
             sky->color = {0.3f, 0.3f, 0.8f, 1};
         }},
        {"the picture's pixels, same id",
         [&] {
             pixels[40] ^= 0x00FFFFFFu;
             ASSERT_TRUE(Textures::UpdatePixels(picture, pixels.data()));
         }},
        {"the camera",
         [&] {
             camera->gameObject().SetPosition({0.25f, 0, 0});
         }},
        {"the clear colour",
         [&] {
             camera->background = {0.5f, 0, 0, 1};
         }},
    };
    auto still = [&](const std::string& when) {
        uint32_t copied = 0;
        for (int k = 0; k < 4; ++k) {  // kept once the backdrop has held for two frames
            figure->gameObject().SetPosition({0.1f * static_cast<float>(k), -1, 0});  // moves every frame
            Frame();
            copied = renderer().stats().stillBatches;
            ExpectSameAsDrawnAgain(when);
        }
        EXPECT_GT(copied, 0u) << when << ": the backdrop is copied once it holds";
    };
    still("at the start");
    for (const Case& c : cases) {
        c.apply();
        Frame();
        EXPECT_EQ(renderer().stats().stillBatches, 0u) << c.change << " changed: the backdrop is drawn again";
        ExpectSameAsDrawnAgain(c.change);
        still(std::string("after ") + c.change);
    }
}

TEST_F(StillPrefixTest, AWhollyStillFrameIsCopiedWholeAndStillDrawsWhatMovesNext) {
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(renderer().stats().batches, 0u);
    EXPECT_GT(renderer().stats().stillBatches, 0u);  // read before drawing again resets them
    ExpectSameAsDrawnAgain("still");
    figure->gameObject().SetPosition({2, -1, 0});
    Frame();
    EXPECT_GT(renderer().stats().batches, 0u);
    ExpectSameAsDrawnAgain("the figure moved");
}

}  // namespace
}  // namespace bx::test
