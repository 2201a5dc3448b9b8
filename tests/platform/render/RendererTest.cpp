// Pixels read back after a frame through the real software renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include "support/BrawlixBinary.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/Textures.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"

namespace bx::test {
namespace {

// Adds a camera with a black background. It shows 72 pixels per world unit with the origin at
// pixel (640, 360), so a test turns a world position into a pixel by hand: x = 3 lands on 640 + 3
// * 72 = 856.
class RendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject* cam = world().CreateObject("Camera");
        camera = cam->AddComponent<Camera>();
        camera->background = Color::Black();
    }
    // at is the centre: world units with y up, or canvas units with y down for DrawSpace::Screen.
    // The caller may still change the returned shape, since nothing is drawn before Frame.
    ShapeRenderer* Rect(Vec3 at, Vec2 size, Color color, int layer = 0, DrawSpace space = DrawSpace::World) {
        GameObject* o = world().CreateObject("Rect");
        o->SetPosition(at);
        auto* s = o->AddComponent<ShapeRenderer>();
        s->shape = ShapeKind::Rect;
        s->size = size;
        s->color = color;
        s->sortingLayer = layer;
        s->space = space;
        return s;
    }
    Camera* camera = nullptr;
};

TEST_F(RendererTest, WorldSpaceIsYUpThroughTheCameraAndScreenSpaceIsCanvasUnits) {
    Rect({0, 2, 0}, {1, 1}, {1, 0, 0, 1});                              // above the centre: 2 units of 72 px
    Rect({100, 100, 0}, {40, 40}, {0, 1, 0, 1}, 0, DrawSpace::Screen);  // top-left corner area
    Frame();
    EXPECT_EQ(Pixel(640, 360 - 144).r, 255);
    // The mirrored spot must stay dark, or y would not be flipped on the way to the canvas.
    EXPECT_EQ(Pixel(640, 360 + 144).r, 0);
    EXPECT_EQ(Pixel(100, 100).g, 255);
    EXPECT_EQ(Pixel(60, 60).g, 0);
}

TEST_F(RendererTest, HigherLayersDrawOverLowerOnesWhateverTheOrderAdded) {
    Rect({0, 0, 0}, {2, 2}, {0, 0, 1, 1}, 5);
    Rect({0, 0, 0}, {4, 4}, {1, 0, 0, 1}, 1);
    Frame();
    Rgba centre = Pixel(640, 360);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(centre.r, 0);
    // The red square reaches 144 pixels from the centre and the blue one 72, so only red covers
    // this pixel.
    EXPECT_EQ(Pixel(640 + 100, 360).r, 255);
}

TEST_F(RendererTest, AShadedRectGoesFromItsTopColourToItsBottomOneOpaqueOrBlended) {
    // 10 units of 72 px: from y = 360 - 360 to 360 + 360, the whole canvas height.
    ShapeRenderer* sky = Rect({0, 0, 0}, {4, 10}, {0, 0, 1, 1});
    sky->gradient = true;
    sky->colorBottom = {1, 0, 0, 1};
    ShapeRenderer* haze = Rect({5, 0, 0}, {4, 10}, {0, 1, 0, 0});  // clear at the top, half at the bottom
    haze->gradient = true;
    haze->colorBottom = {0, 1, 0, 0.5f};
    Frame();
    EXPECT_NEAR(Pixel(640, 0).b, 255, 1);
    EXPECT_NEAR(Pixel(640, 0).r, 0, 1);
    // Halfway down, top and bottom colours weigh the same: about 127.5 of each.
    EXPECT_NEAR(Pixel(640, 360).r, 128, 2);
    EXPECT_NEAR(Pixel(640, 360).b, 128, 2);
    EXPECT_NEAR(Pixel(640, 719).r, 255, 1);
    // The haze is centred 5 units to the right, 5 * 72 = 360 pixels, over bare black. Near the
    // bottom its green is blended at almost half strength, 255 * 0.5 = 127.
    EXPECT_NEAR(Pixel(640 + 360, 2).g, 0, 1);
    EXPECT_NEAR(Pixel(640 + 360, 717).g, 127, 3);
    // Turned, it is still drawn (through the general path), not dropped.
    sky->gameObject().SetLocalRotation(30);
    Frame();
    // At the centre of the turned rect red and blue together still come to about 255, while a
    // dropped shape would leave 0.
    EXPECT_GT(Pixel(640, 360).r + Pixel(640, 360).b, 200);
}

TEST_F(RendererTest, AlphaBlendsAndGlowAddsLight) {
    camera->background = {0.2f, 0.2f, 0.2f, 1};
    Rect({-3, 0, 0}, {2, 2}, {1, 1, 1, 0.5f});
    GameObject* g = world().CreateObject("Glow");
    g->SetPosition({3, 0, 0});
    auto* glow = g->AddComponent<Glow>();
    glow->color = {1, 0, 0, 1};
    glow->radius = 1.5f;
    Frame();
    Rgba half = Pixel(640 - 3 * 72, 360);
    EXPECT_NEAR(half.r, (51 + 255) / 2, 3);
    Rgba lit = Pixel(640 + 3 * 72, 360);
    EXPECT_GT(lit.r, 200);
    EXPECT_NEAR(lit.g, 51, 2);                  // additive red leaves green as it was
    Rgba rim = Pixel(640 + 3 * 72 + 120, 360);  // beyond the radius
    EXPECT_NEAR(rim.r, 51, 2);
}

TEST_F(RendererTest, ClipRectKeepsDrawingInsideIt) {
    DrawState s;
    s.space = DrawSpace::Screen;
    s.clip = {0, 0, 640, 720};
    // The state is captured by value, because the hook runs later, during Frame. Its rect spans x
    // 440 to 840 and the clip cuts it at 640: 600 is lit, 700 is not.
    renderer().AddDrawHook([s](DrawList& list) { list.AddRect(s, {640, 360}, {400, 100}, 0, {0, 1, 0, 1}); });
    Frame();
    EXPECT_EQ(Pixel(600, 360).g, 255);
    EXPECT_EQ(Pixel(700, 360).g, 0);
}

// Geometry tens of millions of units away is limited in float before any integer arithmetic:
// shapes wholly off screen draw nothing, shapes reaching in from far away draw their part.
TEST_F(RendererTest, GeometryFarOffScreenDrawsOnlyItsPartOnScreen) {
    enum class Shape { Rect, Line, Circle, Glow };
    struct Case {
        const char* name;
        Shape shape;
        Vec2 a, b;    // centre and size (b.x: radius), or the line's ends
        float angle;  // degrees, rects
        int x, y;     // a pixel that must be lit (x < 0: none anywhere)
    };
    // At 72 pixels per unit, 3e7 units come to 2.16e9 pixels, just past the 2147483647 that a
    // 32-bit int can hold.
    const Case cases[] = {
        {"rect wholly off screen", Shape::Rect, {-3e7f, 0}, {2, 2}, 0, -1, 0},
        {"rect round the whole screen", Shape::Rect, {0, 0}, {6e7f, 6e7f}, 0, 5, 5},
        {"rect turned, far", Shape::Rect, {3e7f, 3e7f}, {1e7f, 2}, 33, -1, 0},
        {"line from far away", Shape::Line, {1e30f, 0}, {0, 0}, 0, 900, 360},
        {"circle round the screen", Shape::Circle, {0, 0}, {3e7f, 0}, 0, 5, 5},
        {"glow round the screen", Shape::Glow, {0, 0}, {3e7f, 0}, 0, 640, 360},
        {"corner not a number", Shape::Line, {NAN, 0}, {0, 0}, 0, -1, 0},
    };
    // One hook serves the whole table: it reads current through a reference, and the loop points
    // it at the next case before each frame. While it is null the hook draws nothing.
    const Case* current = nullptr;
    renderer().AddDrawHook([&current](DrawList& list) {
        if (!current) return;
        const Color green{0, 1, 0, 1};
        switch (current->shape) {
            case Shape::Rect:
                list.AddRect({}, current->a, current->b, current->angle, green);
                break;
            case Shape::Line:
                list.AddLine({}, current->a, current->b, 0.5f, green);
                break;
            case Shape::Circle:
                list.AddCircle({}, current->a, current->b.x, green);
                break;
            case Shape::Glow:
                list.AddGlow({}, current->a, current->b.x, green);
                break;
        }
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        Frame();
        if (c.x >= 0) {
            EXPECT_GT(Pixel(c.x, c.y).g, 0);
        } else {
            // Samples every eighth pixel both ways, 160 by 90 points, since anything lit would be
            // wrong here.
            for (int y = 0; y < 720; y += 8)
                for (int x = 0; x < 1280; x += 8) ASSERT_EQ(Pixel(x, y).g, 0) << x << "," << y;
        }
    }
}

TEST_F(RendererTest, RasteriserClipsCoordinatesBeyondTheIntegerRange) {
    SoftwareRaster raster;
    ASSERT_TRUE(raster.SetTarget(surface()));
    SDL_FillRect(surface(), nullptr, 0xFF000000u);
    // Converting a float of 3e9 to a 32-bit int is undefined in C++, so the corners must be
    // clipped while they are still floats.
    raster.FillRect(-3e9f, -3e9f, 3e9f, 3e9f, {0, 255, 0, 255}, BlendMode::Alpha, true);
    EXPECT_EQ(Pixel(0, 0).g, 255);
    EXPECT_EQ(Pixel(1279, 719).g, 255);
    SDL_FillRect(surface(), nullptr, 0xFF000000u);
    const float a[2] = {-3e9f, -3e9f}, b[2] = {3e9f, -3e9f}, c[2] = {0, 3e9f};
    raster.FillTriangle(a, b, c, {0, 255, 0, 255}, BlendMode::Alpha, true);
    EXPECT_EQ(Pixel(640, 360).g, 255);
    // A quad far narrower than a pixel steps its texels by more than 16.16 fixed point holds.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4096, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, 0xFFFFFFFFu);
    // 4096 texels over 0.02 pixels is about 204800 texels a pixel, while signed 16.16 holds less
    // than 32768.
    raster.BlitQuad(image, 10.49f, 10, 10.51f, 20, 0, 0, 1, 1, {255, 0, 0, 255}, BlendMode::Alpha);
    // Additive red over the green left by the triangle: this is the quad that puts red at the
    // centre pixel checked below.
    raster.BlitQuad(image, -3e9f, -3e9f, 3e9f, 3e9f, 0, 0, 1, 1, {255, 0, 0, 255}, BlendMode::Additive);
    // With a corner that is not a number the call only has to return; no pixel is expected from
    // it.
    raster.BlitQuad(image, NAN, 0, 100, 100, 0, 0, 1, 1, {255, 0, 0, 255}, BlendMode::Alpha);
    SDL_FreeSurface(image);
    EXPECT_EQ(Pixel(640, 360).r, 255);
}

TEST_F(RendererTest, GreyscaleSpriteDrawsItsImageInShadesOfGrey) {
    uint8_t bytes[4] = {255, 0, 0, 255};  // one red pixel
    uint32_t pixel;
    // Copying the bytes keeps red first in memory on any machine, where a literal such as
    // 0xFF0000FF would depend on byte order.
    std::memcpy(&pixel, bytes, 4);
    TextureId t = Textures::FromPixels(1, 1, &pixel, TextureFilter::Nearest);
    for (int i = 0; i < 2; ++i) {
        GameObject* o = world().CreateObject("Sprite");
        o->SetPosition({i == 0 ? -2.0f : 2.0f, 0, 0});
        auto* sprite = o->AddComponent<Sprite>();
        sprite->SetTexture(t);
        sprite->size = {1, 1};
        sprite->greyscale = i == 1;
    }
    Frame();
    Rgba colour = Pixel(640 - 144, 360), grey = Pixel(640 + 144, 360);
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Red's weight is 0.299, and 0.299 * 255 is about 76.
    EXPECT_NEAR(grey.r, 76, 2);  // luma of pure red
    Textures::Release(t);
}

TEST_F(RendererTest, SpriteFlipMirrorsTheImage) {
    // Left half white, right half black.
    uint8_t bytes[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    uint32_t pixels[2];
    std::memcpy(pixels, bytes, 8);
    TextureId t = Textures::FromPixels(2, 1, pixels, TextureFilter::Nearest);
    GameObject* o = world().CreateObject("Sprite");
    auto* sprite = o->AddComponent<Sprite>();
    sprite->SetTexture(t);
    sprite->size = {2, 2};
    Frame();
    // The sprite is 2 units wide, 72 pixels each side of the centre, so 36 is the middle of each
    // half.
    EXPECT_EQ(Pixel(640 - 36, 360).r, 255);
    EXPECT_EQ(Pixel(640 + 36, 360).r, 0);
    sprite->flipX = true;
    Frame();
    EXPECT_EQ(Pixel(640 - 36, 360).r, 0);
    EXPECT_EQ(Pixel(640 + 36, 360).r, 255);
    Textures::Release(t);
}

TEST_F(RendererTest, SpriteSizeComesFromPixelsPerUnitUnlessGivenAndFollowsThePivot) {
    std::vector<uint32_t> pixels(200 * 100, 0xFFFFFFFFu);
    TextureId t = Textures::FromPixels(200, 100, pixels.data());
    GameObject* o = world().CreateObject("Sprite");
    o->SetPosition({1, 1, 0});
    auto* sprite = o->AddComponent<Sprite>();
    sprite->SetTexture(t);
    struct Case {
        DrawSpace space;
        Vec2 size;
        float ppu;
        Vec2 pivot;
        Vec2 firstCorner;  // the image's top-left
    };
    // The corner is the position (1, 1) shifted by size and pivot. In the first case 200x100 at
    // 100 pixels per unit is 2x1 units, and a centred pivot gives x = 1 - 1 = 0, y = 1 + 0.5 =
    // 1.5. In the second, 50 per unit makes 4x2, and the pivot at the bottom left gives x = 1, y =
    // 1 + 2 = 3. In the third the given size wins over the pixel count, and the pivot at the top
    // right gives x = 1 - 4 = -3, y = 1.
    const Case cases[] = {
        {DrawSpace::World, {}, 100, {0.5f, 0.5f}, {0, 1.5f}},
        {DrawSpace::World, {}, 50, {0, 0}, {1, 3}},
        {DrawSpace::World, {4, 4}, 100, {1, 1}, {-3, 1}},
        {DrawSpace::Screen, {}, 100, {0.5f, 0.5f}, {-99, -49}},  // pixels are canvas units, y down
    };
    for (const Case& c : cases) {
        sprite->space = c.space;
        sprite->size = c.size;
        sprite->pixelsPerUnit = c.ppu;
        sprite->pivot = c.pivot;
        DrawList list;
        sprite->Draw(list);
        ASSERT_EQ(list.vertices().size(), 4u);
        EXPECT_NEAR(list.vertices()[0].position.x, c.firstCorner.x, 1e-4f);
        EXPECT_NEAR(list.vertices()[0].position.y, c.firstCorner.y, 1e-4f);
        EXPECT_EQ(list.vertices()[0].uv, (Vec2{0, 0}));
    }
    Textures::Release(t);
}

TEST_F(RendererTest, InactiveOrDisabledDrawablesDrawNothing) {
    ShapeRenderer* a = Rect({0, 0, 0}, {1, 1}, {1, 0, 0, 1});
    ShapeRenderer* b = Rect({3, 0, 0}, {1, 1}, {1, 0, 0, 1});
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Pixel(640, 360).r, 0);
    EXPECT_EQ(Pixel(640 + 216, 360).r, 0);
    EXPECT_EQ(renderer().stats().drawables, 0u);
}

TEST_F(RendererTest, ShapesComeFromTemplatesAndBadFieldsAreNamed) {
    // The sprite names both a missing image and a blend that does not exist; each is logged, and
    // the object is still created with its shape and glow.
    Json doc = Json::parse(R"({"name": "Lamp", "position": [0, 0], "components": [
        {"type": "ShapeRenderer", "shape": "circle", "radius": 1, "color": "#00FF00"},
        {"type": "Glow", "radius": 2, "intensity": 0.5},
        {"type": "Sprite", "sprite": "Missing/lamp", "blend": "glowing"}]})");
    GameObject* o = Templates::InstantiateJson(world(), doc, "test/Lamp.json");
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->GetComponent<ShapeRenderer>(), nullptr);
    EXPECT_EQ(o->GetComponent<ShapeRenderer>()->shape, ShapeKind::Circle);
    EXPECT_FLOAT_EQ(o->GetComponent<Glow>()->intensity, 0.5f);
    EXPECT_TRUE(logs().Contains("test/Lamp.json", "blend"));
    EXPECT_TRUE(logs().Contains("Missing/lamp.png"));
    Frame();  // the missing image draws nothing, the circle still shows
    // Light added by the glow can only raise a channel, so the circle's green stays at 255.
    EXPECT_EQ(Pixel(640, 360).g, 255);
}

// Points Resources at a fresh temp folder, so a test sees just the images it writes there.
class TexturesTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root = std::make_unique<TempDir>();
        Resources::SetRoot(root->path());
    }
    void WritePng(const std::string& name, int w, int h) {
        std::filesystem::create_directories((root->path() / name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (root->path() / name).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::unique_ptr<TempDir> root;
};

TEST_F(TexturesTest, LoadedImagesAreCachedByPathWithOrWithoutExtension) {
    WritePng("UI/star.png", 8, 4);
    TextureId a = Textures::Load("UI/star");
    ASSERT_NE(a, 0u);
    EXPECT_EQ(Textures::Load("UI/star"), a);
    EXPECT_EQ(Textures::Size(a), (Vec2{8, 4}));
    // Release leaves an image loaded by path alone, as other users of the cache may hold the same
    // id.
    Textures::Release(a);  // cached images stay
    EXPECT_TRUE(Textures::Valid(a));
}

TEST_F(TexturesTest, MissingOrCorruptImagesGiveZeroAndNameTheFileOnce) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Load reads it.
    std::ofstream(root->path() / "broken.png") << "not a png";
    EXPECT_EQ(Textures::Load("nothing/here"), 0u);
    EXPECT_EQ(Textures::Load("nothing/here"), 0u);
    // The second failed load must stay silent, or a missing image asked for in every frame would
    // flood the log.
    EXPECT_EQ(logs().Count("nothing/here.png"), 1u);
    EXPECT_EQ(Textures::Load("broken"), 0u);
    EXPECT_TRUE(logs().Contains("broken.png"));
}

TEST_F(TexturesTest, PathsLeavingTheAssetsFolderAreRefused) {
    // One path starts by climbing, one is absolute, and the last enters UI first but ends one
    // level above the root.
    for (const char* path : {"../secret", "/etc/passwd", "UI/../../x"}) {
        EXPECT_EQ(Textures::Load(path), 0u) << path;
        EXPECT_TRUE(logs().Contains(path, "inside the assets folder")) << path;
    }
}

TEST_F(TexturesTest, FromPixelsRejectsEmptyInputAndReleasedIdsAreReused) {
    EXPECT_EQ(Textures::FromPixels(0, 4, nullptr), 0u);
    EXPECT_TRUE(logs().Contains("texture from pixels"));
    uint32_t px[4] = {};
    TextureId a = Textures::FromPixels(2, 2, px);
    // Taken while a is alive. The new texture takes the freed place, so id and count are the same
    // again, and an id kept past Release may come to name another image.
    size_t count = Textures::Count();
    Textures::Release(a);
    EXPECT_FALSE(Textures::Valid(a));
    TextureId b = Textures::FromPixels(2, 2, px);
    EXPECT_EQ(b, a);
    EXPECT_EQ(Textures::Count(), count);
    Textures::Release(b);
}

// Runs the built program in a process of its own, so it needs no fixture, and skips where the
// binary is not found.
TEST(Screenshot, BinaryWritesThePngOfTheRequestedFrameAndExits) {
    std::string found = test::BrawlixBinary();
    std::error_code ec;
    if (found.empty() || !std::filesystem::exists(found, ec))
        GTEST_SKIP() << "no brawlix binary at " << found;
    const char* binary = found.c_str();
    TempDir dir;
    std::string file = (dir.path() / "shot.png").string();
    std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + binary +
                          " --log-level warn --screenshot " + file + " --frames 3 demo --scene render";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    SDL_FreeSurface(shot);
    // An unknown scene fails with a message rather than a blank picture.
    std::string unknown = std::string("SDL_VIDEODRIVER=offscreen ") + binary + " --screenshot " + file +
                          " demo --scene nosuch 2>/dev/null";
    EXPECT_NE(std::system(unknown.c_str()), 0);
}

}  // namespace
}  // namespace bx::test
