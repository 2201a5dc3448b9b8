// Pictures in rounded and round widgets draw whole, corners included, with nothing refused.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Textures.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Widgets.h"

namespace bx::test {
namespace {

// Gives each test one canvas and one small red texture, which the pictures it places share.
class RoundedPictureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RegisterWidgetComponents(ComponentRegistry::Shared());
        canvas = world().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        const std::vector<uint32_t> red(8 * 8, 0xFF0000FFu);  // R, G, B, A bytes: opaque red
        picture = Textures::FromPixels(8, 8, red.data());
    }
    Image* Picture(Vec2 at, Vec2 size) {
        GameObject* o = world().CreateObject("Picture", canvas);
        o->AddComponent<RectTransform>()->SetAnchored({0, 0}, at, size, {0, 0});
        auto* image = o->AddComponent<Image>();
        image->SetTexture(picture);
        return image;
    }
    GameObject* canvas = nullptr;
    TextureId picture = 0;
};

TEST_F(RoundedPictureTest, RoundedAndDiscPicturesDrawTheirCornersAndRims) {
    struct Case {
        Vec2 at, size;
        bool disc;
        Vec2 probe;  // a point only a corner's fan or the disc's rim strips cover
    };
    // The probes sit just inside the outline. In the first case the corner's centre is (120, 120)
    // with radius 20, and (106, 106) is about 19.8 away. In the third the disc's centre is (475,
    // 175) with radius 75, and the probe is 71 above it. The fractional rects bring in rounding.
    const Case cases[] = {
        {{100, 100}, {200, 120}, false, {106, 106}},
        {{13.7f, 521.3f}, {87.1f, 64.9f}, false, {23.5f, 530.5f}},
        {{400, 100}, {150, 150}, true, {475, 104}},
        {{1003.3f, 17.9f}, {71.3f, 71.3f}, true, {1004.5f, 53.5f}},
    };
    for (const Case& c : cases) {
        Image* image = Picture(c.at, c.size);
        if (c.disc) {
            image->shape = UiShape::Ellipse;
        } else {
            image->cornerRadius = 20;
        }
    }
    // All the pictures are drawn in one frame before any pixel is read.
    Frame();
    for (const Case& c : cases) {
        const Rgba p = Pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
        EXPECT_EQ(p.r, 255) << c.at.x << "," << c.at.y;
        // Green is checked too, so a white pixel cannot pass for the picture's red.
        EXPECT_EQ(p.g, 0) << c.at.x << "," << c.at.y;
    }
    EXPECT_FALSE(logs().Contains("drawing failed"));
}

}  // namespace
}  // namespace bx::test
