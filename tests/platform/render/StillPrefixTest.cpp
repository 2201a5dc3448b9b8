// A frame whose backdrop is copied from the frames before holds the same pixels as one drawn
// from scratch, and the copy is dropped as soon as anything the backdrop depends on changes.
#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Textures.h"

namespace bx::test {
namespace {

// Draws a layered scene through the fixture's renderer, then draws the same sorted list from
// scratch with a second renderer on its own surface and compares the bytes. The scene has a
// backdrop on layers below zero, a figure on layer 5 that the tests move, and translucent shapes
// above it, so a copied backdrop must still blend correctly with what lies over it. The renderer's
// counts of copied and drawn batches tell whether the backdrop was reused, which equal pixels
// alone could not show. Textures are attached to one renderer at a time, so each comparison
// switches them over and back.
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
        // The large multiplier scatters the colours yet gives the same picture on each run. The OR
        // keeps the top byte at 0x80 or more: index 0 gives 0x80000000, index 1 gives 0x9E3779B1.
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
        // Over the figure, partly: shapes SDL draws (turned, shaded or textured), a picture.
        ShapeRenderer* haze = Shape({0.8f, -0.5f, 0}, {3, 1.5f}, {0.1f, 0.9f, 0.2f, 0.5f}, 20);
        haze->gradient = true;
        haze->colorBottom = {0.9f, 0.1f, 0.6f, 0.8f};
        haze->gameObject().SetLocalRotation(25);
        GameObject* tilted = world().CreateObject("Tilted");
        tilted->SetPosition({-0.6f, -1.4f, 0});
        tilted->SetLocalRotation(-35);
        auto* tiltedSprite = tilted->AddComponent<Sprite>();
        tiltedSprite->SetTexture(picture);
        tiltedSprite->size = {1.5f, 1.5f};
        tiltedSprite->sortingLayer = 21;
        GameObject* label = world().CreateObject("Label");
        label->SetPosition({0.3f, -1.2f, 0});
        auto* labelSprite = label->AddComponent<Sprite>();
        // The same picture is used behind the figure and twice over it, so changing its pixels
        // affects both sides of the moving part.
        labelSprite->SetTexture(picture);
        labelSprite->size = {1.3f, 0.7f};
        labelSprite->sortingLayer = 22;
        // Centred at (640, 360) with size 1280 x 720, it covers the whole screen. Being
        // translucent, it lets any wrong pixel beneath it show in the result.
        Shape({640, 360, 0}, {1280, 720}, {0, 0, 0.1f, 0.6f}, 100)->space = DrawSpace::Screen;
        // The frame drawn again from scratch, by a renderer of its own.
        referenceSurface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        referenceSdl = SDL_CreateSoftwareRenderer(referenceSurface);
        SDL_RenderSetLogicalSize(referenceSdl, 1280, 720);
        reference = std::make_unique<Renderer>(referenceSdl);
        reference->SetSoftwareTarget(referenceSurface);
        // Leaves the fixture's renderer attached, as the first Frame() of a test draws with that
        // one.
        Textures::AttachRenderer(renderer().sdl());
    }
    // Takes things down in reverse order of use: the Renderer built on the SDL renderer, then the
    // SDL renderer that draws into the surface, then the surface. The base goes last because
    // renderer() is still needed here.
    void TearDown() override {
        reference.reset();
        Textures::AttachRenderer(renderer().sdl());
        SDL_DestroyRenderer(referenceSdl);
        SDL_FreeSurface(referenceSurface);
        RenderFixture::TearDown();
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
    // The frame as drawn, and the same sorted list drawn from scratch.
    void ExpectSameAsDrawnAgain(const std::string& when) {
        // Call this only after Frame(), since it replays the list that frame left in the renderer.
        Textures::AttachRenderer(referenceSdl);
        // The reference surface still holds the previous comparison, so it has to be cleared
        // before the translucent shapes are blended again.
        reference->Clear(camera->background);
        reference->Draw(renderer().list(), camera);
        Textures::AttachRenderer(renderer().sdl());
        // The byte count comes from the fixture's surface alone, so the reference must keep the
        // same size, format and pitch.
        const size_t bytes = static_cast<size_t>(surface()->pitch) * static_cast<size_t>(surface()->h);
        EXPECT_EQ(std::memcmp(referenceSurface->pixels, surface()->pixels, bytes), 0) << when;
    }

    Camera* camera = nullptr;
    ShapeRenderer* sky = nullptr;
    ShapeRenderer* figure = nullptr;
    TextureId picture = 0;
    std::vector<uint32_t> pixels;
    SDL_Surface* referenceSurface = nullptr;
    SDL_Renderer* referenceSdl = nullptr;
    std::unique_ptr<Renderer> reference;
};

// The changes pile up: each case runs on the scene as the earlier ones left it. A case first
// checks that nothing is copied right after its change, then that copying resumes.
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
             // Flipping the low 24 bits is certain to give a different value, while the top byte
             // stays as it was. Pixel 40 is column 8 of row 2.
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
    // Moves the figure through x = -3, -1.5, 0 and 1.5, comparing pixels at each step. The counts
    // are overwritten each time, so the checks after the loop see the fourth frame only. Both must
    // be above zero: a copied backdrop and a freshly drawn figure.
    auto still = [&](const std::string& when) {
        uint32_t copied = 0, drawn = 0;
        for (int k = 0; k < 4; ++k) {  // kept once the backdrop has held for two frames
            figure->gameObject().SetPosition(
                {-3 + 1.5f * static_cast<float>(k), -1, 0});  // off its last place
            Frame();
            copied = renderer().stats().stillBatches;
            drawn = renderer().stats().batches;
            ExpectSameAsDrawnAgain(when);
        }
        EXPECT_GT(copied, 0u) << when << ": the backdrop is copied once it holds";
        EXPECT_GT(drawn, 0u) << when << ": what moved is drawn";
    };
    still("at the start");
    for (const Case& c : cases) {
        c.apply();
        // The figure stays where the last run left it, at x = 1.5, so the named change is the only
        // reason for a redraw.
        Frame();
        EXPECT_EQ(renderer().stats().stillBatches, 0u) << c.change << " changed: the backdrop is drawn again";
        ExpectSameAsDrawnAgain(c.change);
        still(std::string("after ") + c.change);
    }
}

// With no movement even the figure and the shapes over it can be copied, so the fourth frame draws
// no batches. Moving the figure then shows that its old place is not left behind in the copy.
TEST_F(StillPrefixTest, AWhollyStillFrameIsCopiedWholeAndStillDrawsWhatMovesNext) {
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(renderer().stats().batches, 0u);
    EXPECT_GT(renderer().stats().stillBatches, 0u);
    ExpectSameAsDrawnAgain("still");
    figure->gameObject().SetPosition({2, -1, 0});
    Frame();
    EXPECT_GT(renderer().stats().batches, 0u);
    ExpectSameAsDrawnAgain("the figure moved");
}

}  // namespace
}  // namespace bx::test
