// Pictures drawn away from any window: the canvas they cover, the averaging of the supersampled
// pixels, pictures larger than one canvas, refused sizes and the PNG round trip.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/render/OffscreenImage.h"
#include "support/IsolatedTest.h"

namespace bx::test {
namespace {

class OffscreenImageTest : public IsolatedTest {};

DrawState Screen() {
    DrawState s;
    s.space = DrawSpace::Screen;
    return s;
}

// At supersample 4 a 4x2 picture is drawn on 16x8 canvas units, four to a pixel each way.
TEST_F(OffscreenImageTest, ACoveredShareOfAPixelComesOutAsThatShareOfTheColour) {
    OffscreenImage image(4, 2, 4);
    ASSERT_TRUE(image.ok());
    const Vec2 canvas = image.canvasSize();
    EXPECT_EQ(canvas.x, 16);
    EXPECT_EQ(canvas.y, 8);
    // White over the first one and a half pixels of each row.
    DrawList list;
    // Centre 3 and width 6 cover x from 0 to 6: the whole of pixel 0 (0 to 4), half of pixel 1 (4
    // to 8) and none of pixel 2.
    list.AddRect(Screen(), {canvas.x * 0.1875f, canvas.y / 2}, {canvas.x * 0.375f, canvas.y}, 0,
                 Color::White());
    RgbaImage out;
    ASSERT_TRUE(image.Render(list, Color::Black(), out));
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 2);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(out.At(0, y)[0], 255);
        // Half of 255 is 127.5, so rounding either way is accepted.
        EXPECT_NEAR(out.At(1, y)[0], 128, 1);
        EXPECT_EQ(out.At(2, y)[0], 0);
        EXPECT_EQ(out.At(3, y)[3], 255);  // opaque
    }
}

TEST_F(OffscreenImageTest, APictureLargerThanOneCanvasStillSpansItsCanvasSize) {
    OffscreenImage image(400, 300, 4);  // 1600x1200 drawn: two canvases each way
    ASSERT_TRUE(image.ok());
    const Vec2 canvas = image.canvasSize();
    EXPECT_EQ(canvas.x, 800);
    EXPECT_EQ(canvas.y, 600);
    DrawList list;
    const Color red{1, 0, 0, 1};
    // Spans 400 to 800 by 300 to 600 in canvas units. One picture pixel is two units here, so the
    // quarter's corner lands on pixel (200, 150), and the two middle samples below sit ten pixels
    // to either side of it.
    list.AddRect(Screen(), canvas * 0.75f, canvas * 0.5f, 0, red);  // the bottom-right quarter
    RgbaImage out;
    ASSERT_TRUE(image.Render(list, Color::Black(), out));
    EXPECT_EQ(out.At(399, 299)[0], 255);
    EXPECT_EQ(out.At(210, 160)[0], 255);
    EXPECT_EQ(out.At(190, 140)[0], 0);
    EXPECT_EQ(out.At(0, 0)[0], 0);
}

TEST_F(OffscreenImageTest, SizesOutOfRangeAreRefusedAndLogged) {
    struct Case {
        int width, height, supersample;
    };
    for (const Case& c : {Case{0, 10, 1}, Case{10, -1, 1}, Case{OffscreenImage::kMaxSide + 1, 10, 1},
                          Case{10, 10, 0}, Case{10, 10, OffscreenImage::kMaxSupersample + 1}}) {
        // A fresh capture for each case keeps an earlier refusal's message from passing for this
        // one's.
        log::Capture log;
        OffscreenImage image(c.width, c.height, c.supersample);
        EXPECT_FALSE(image.ok()) << c.width << "x" << c.height << " at " << c.supersample;
        EXPECT_TRUE(log.Contains("out of range"));
        DrawList list;
        RgbaImage out;
        EXPECT_FALSE(image.Render(list, Color::Black(), out));
    }
}

TEST_F(OffscreenImageTest, APngWrittenReadsBackTheSamePixels) {
    RgbaImage picture{3, 2, {}};
    // Red rises by 40 a pixel and alpha falls from 255 to 250, so pixels in the wrong order or an
    // alpha forced to opaque would show.
    for (int i = 0; i < 6; ++i)
        picture.pixels.insert(picture.pixels.end(), {uint8_t(i * 40), 7, 200, uint8_t(255 - i)});
    // The process id keeps test processes running at the same time from sharing the file.
    const auto file =
        std::filesystem::temp_directory_path() / ("offscreen_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(WritePng(picture, file.string()));
    RgbaImage back;
    ASSERT_TRUE(ReadPng(file.string(), back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels);
    std::filesystem::remove(file);

    log::Capture log;
    EXPECT_FALSE(ReadPng(file.string(), back));
    EXPECT_TRUE(log.Contains(file.string(), "not a readable image"));
    // A 2x2 picture needs 16 bytes, four to a pixel; with 3 the write is refused.
    EXPECT_FALSE(WritePng(RgbaImage{2, 2, {1, 2, 3}}, file.string()));
    EXPECT_TRUE(log.Contains("cannot write a PNG of 2x2"));
}

}  // namespace
}  // namespace bx::test
