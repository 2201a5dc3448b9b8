/*
 * Follows text from UTF-8 bytes to drawn quads: decoding into code points, finding a font,
 * breaking and fitting lines, turning each line into a texture, and adding quads to a DrawList.
 * TextLabel keeps its textures until something that affects the pixels changes; the tests observe
 * this through rasterCount and Textures::Count. They ask for a size, a line count or a drawing
 * after a change and before they look at those counters. The last part covers the Text component,
 * set up from a template or directly, and the raster scale shared by all labels.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Textures.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/text/Text.h"
#include "support/WorldFixture.h"

namespace bx::test {
namespace {

// Screen space has y growing downwards: the alignment test takes a larger y as lower in the box.
DrawState ScreenState() {
    DrawState s;
    s.space = DrawSpace::Screen;
    return s;
}

constexpr const char* kAccents = "¡Ñandú! Ça été très façile — ação, perché";

// Passes only on a machine where fontconfig can find the DejaVu fonts.
TEST(Fonts, DejaVuIsFoundThroughFontconfig) {
    EXPECT_NE(Fonts::Path(false).find("DejaVuSans"), std::string::npos) << Fonts::Path(false);
    EXPECT_NE(Fonts::Path(true).find("Bold"), std::string::npos) << Fonts::Path(true);
    ASSERT_NE(Fonts::Get(28), nullptr);
}

TEST(Fonts, AccentedTextHasNoMissingGlyphs) {
    for (bool bold : {false, true}) {
        TTF_Font* font = Fonts::Get(28, bold);
        ASSERT_NE(font, nullptr);
        std::u32string codes;
        DecodeUtf8(kAccents, codes);
        // The same text takes 54 bytes: eleven letters and marks need two bytes each and the dash
        // needs three.
        ASSERT_EQ(codes.size(), 41u);  // decoded as characters, not bytes
        for (char32_t c : codes) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                << "U+" << std::hex << static_cast<int>(c);
        }
        EXPECT_TRUE(Fonts::HasGlyphs(kAccents, bold));
    }
    // U+10FFFD is a private-use code point that ordinary fonts leave without a glyph. The optional
    // last argument receives the character that was not found.
    char32_t missing = 0;
    EXPECT_FALSE(Fonts::HasGlyphs("a\U0010FFFD", false, &missing));
    EXPECT_EQ(missing, U'\U0010FFFD');
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A well-formed sequence collapses into one character: C3 A7 gives (3 << 6) + 0x27 = 0xE7,
    // which is ç. The FF case is split into two literals because a hex escape would otherwise
    // swallow the b as another digit.
    const Case cases[] = {
        {"\xC3\xA7", U"ç"},
        {"a\xC3", U"a\uFFFD"},      // cut short at the end
        {"\xE2\x80z", U"\uFFFDz"},  // continuation missing... the lead byte goes, then the rest
        {"\xFF"
         "b",
         U"\uFFFDb"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        std::u32string out;
        DecodeUtf8(c.bytes, out);
        // Only the ends are compared, so the decoder may give one mark for the broken sequence or
        // one for each of its bytes.
        if (c.bytes == "\xE2\x80z") {
            EXPECT_EQ(out.front(), U'\uFFFD');
            EXPECT_EQ(out.back(), U'z');
        } else {
            EXPECT_EQ(out, c.expected);
        }
    }
}

TEST(TextLabel, StaticTextRasterisesOnceHoweverOftenItIsDrawn) {
    TextLabel label;
    label.SetText(kAccents);
    DrawList list;
    for (int frame = 0; frame < 10; ++frame) {
        // Emptied on each pass, so the single command counted below belongs to the last frame.
        list.Clear();
        label.Draw(list, ScreenState(), {10, 10});
    }
    EXPECT_EQ(label.rasterCount(), 1u);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(Textures::Valid(list.commands()[0].state.texture));

    TextStyle style = label.style();
    style.color = {1, 0, 0, 1};  // without an outline colour is a tint: no new raster
    label.SetStyle(style);
    // Setting an identical text must not throw the texture away.
    label.SetText(kAccents);
    label.Draw(list, DrawState{}, {0, 0});
    EXPECT_EQ(label.rasterCount(), 1u);

    // An outline is drawn into the texture together with the fill, so it cannot be added as a tint
    // and costs a new raster.
    style.outline = 2;
    label.SetStyle(style);
    label.Draw(list, DrawState{}, {0, 0});
    EXPECT_EQ(label.rasterCount(), 2u);
    label.SetText("other");
    // Measuring brings the label up to date with the new text before the counter is read.
    label.ContentSize();
    EXPECT_EQ(label.rasterCount(), 3u);
}

TEST(TextLabel, ReleasesItsLineTexturesWhenItChangesOrGoes) {
    // Other code may hold textures too, so the test compares against this starting count.
    size_t before = Textures::Count();
    {
        TextLabel label;
        label.SetText("one\ntwo\nthree");
        // Asking for the line count lays the text out, which creates the three textures counted
        // next, one for each line.
        EXPECT_EQ(label.LineCount(), 3);
        EXPECT_EQ(Textures::Count(), before + 3);
        label.SetText("four");
        label.ContentSize();
        EXPECT_EQ(Textures::Count(), before + 1);
    }
    EXPECT_EQ(Textures::Count(), before);
}

TEST(TextLabel, WrapsAtSpacesToFitTheBoxWidth) {
    TextLabel label;
    label.SetText("the quick brown fox jumps over the lazy dog");
    // A height of 0 sets no limit on the number of lines.
    label.SetBox({200, 0});
    EXPECT_GT(label.LineCount(), 2);
    EXPECT_LE(label.ContentSize().x, 200);

    // The box stays 200 wide, so with wrapping off the single line simply runs past it.
    TextStyle noWrap;
    noWrap.wrap = false;
    label.SetStyle(noWrap);
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_GT(label.ContentSize().x, 200);
}

TEST(TextLabel, BestFitShrinksUntilTheTextFitsButNotBelowMinSize) {
    TextLabel label;
    TextStyle style;
    style.size = 40;
    style.bestFit = true;
    // With wrapping on, the caption could fit by breaking into lines; turning it off leaves
    // shrinking as the only way.
    style.wrap = false;
    style.minSize = 12;
    label.SetStyle(style);
    label.SetText("a rather long button caption");
    label.SetBox({260, 60});
    EXPECT_LT(label.FittedSize(), 40);
    EXPECT_GE(label.FittedSize(), 12);
    EXPECT_LE(label.ContentSize().x, 260.5f);

    label.SetBox({20, 60});  // cannot fit: stops at the minimum
    EXPECT_FLOAT_EQ(label.FittedSize(), 12);
}

TEST(TextLabel, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAlign align;
        TextVAlign valign;
        // The ranges are wide because the width of "Hi" depends on the font: centred, its left
        // edge is 200 minus half that width.
        float minX, maxX;  // where the line's left edge may be
        bool low;          // placed in the lower half
    };
    const Case cases[] = {{TextAlign::Left, TextVAlign::Top, 0, 0.5f, false},
                          {TextAlign::Center, TextVAlign::Middle, 100, 300, false},
                          {TextAlign::Right, TextVAlign::Bottom, 300, 400, true}};
    for (const Case& c : cases) {
        TextLabel label;
        TextStyle style;
        style.align = c.align;
        style.valign = c.valign;
        label.SetStyle(style);
        label.SetBox({400, 200});
        label.SetText("Hi");
        DrawList list;
        label.Draw(list, ScreenState(), {0, 0});
        ASSERT_EQ(list.vertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners of the line's quad.
        Vec2 topLeft = list.vertices()[0].position;
        Vec2 bottomRight = list.vertices()[2].position;
        EXPECT_GE(topLeft.x, c.minX);
        EXPECT_LE(topLeft.x, c.maxX);
        // Only right alignment fixes this edge, at the box width of 400; in the other cases the
        // value is compared with itself.
        EXPECT_NEAR(bottomRight.x, c.align == TextAlign::Right ? 400 : bottomRight.x, 0.5f);
        if (c.valign == TextVAlign::Middle) {
            EXPECT_NEAR((topLeft.y + bottomRight.y) / 2, 100, 3);
        }
        // The box is 200 high, so a top edge below y = 100 puts the line in the lower half. A
        // centred line starts above that.
        EXPECT_EQ(topLeft.y > 100, c.low);
    }
}

TEST(TextLabel, MalformedUtf8IsShownWithReplacementMarksNotDropped) {
    log::Capture capture;
    TextLabel label;
    label.SetText("Vida: \xFF\xFE 100");
    // Each of the two bad bytes gets its own mark, and text() returns the repaired string, not the
    // original bytes.
    EXPECT_EQ(label.text(), "Vida: \uFFFD\uFFFD 100");
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_GT(label.ContentSize().x, 0);
    EXPECT_TRUE(capture.Contains("malformed UTF-8"));
}

TEST(TextLabel, EmptyTextDrawsNothingAndMeasuresZero) {
    TextLabel label;
    DrawList list;
    label.Draw(list, DrawState{}, {0, 0});
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(label.ContentSize(), (Vec2{0, 0}));
    EXPECT_EQ(label.rasterCount(), 0u);
}

class TextComponentTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Must come before a template is built: an unregistered "Text" would be an unknown
        // component type and the whole template would be rejected. It runs again for each test on
        // the same shared registry.
        RegisterTextComponents(ComponentRegistry::Shared());
    }
};

TEST_F(TextComponentTest, ReadsItsStyleFromATemplateAndNamesBadFields) {
    Json doc = Json::parse(R"({"name": "Title", "components": [{"type": "Text", "text": "¡Hola!", "size": 40,
        "align": "middle", "outline": 2, "space": "screen", "box": [300, 80], "pivot": [0, 0]}]})");
    GameObject* o = Templates::InstantiateJson(world(), doc, "test/Title.json");
    ASSERT_NE(o, nullptr);
    auto* text = o->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "¡Hola!");
    EXPECT_FLOAT_EQ(text->style().size, 40);
    // "middle" is not a horizontal alignment. As with other mistyped fields, the rest of the
    // component is still applied.
    EXPECT_EQ(text->style().align, TextAlign::Left);  // the bad value keeps the default
    EXPECT_TRUE(logs().Contains("test/Title.json", "align"));
    EXPECT_EQ(text->space, DrawSpace::Screen);

    o->SetPosition({50, 60, 0});
    DrawList list;
    text->Draw(list);
    ASSERT_FALSE(list.vertices().empty());
    // A pivot of [0, 0] puts the box's top left corner at the object, so the text starts at or
    // beyond (50, 60).
    EXPECT_GE(list.vertices()[0].position.x, 50);
    EXPECT_GE(list.vertices()[0].position.y, 60);
}

TEST_F(TextComponentTest, WorldTextGoesDownFromItsTopInWorldUnits) {
    GameObject* o = world().CreateObject("Tag");
    auto* text = o->AddComponent<Text>();
    text->SetText("HERO");
    text->pivot = {0.5f, 0.5f};
    DrawList list;
    text->Draw(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // In world space y grows upwards, the reverse of the screen, so the first vertex, the top, has
    // the larger y.
    EXPECT_GT(list.vertices()[0].position.y, 0);  // top half above the object
    EXPECT_LT(list.vertices()[2].position.y, 0);
    float height = list.vertices()[0].position.y - list.vertices()[2].position.y;
    // 28 / 72 is about 0.39, which leaves room for a line being taller than its font size.
    EXPECT_LT(height, 1.0f);  // 28 canvas units is well under a world unit at 1/72
}

}  // namespace
}  // namespace bx::test

namespace bx::test {
namespace {

TEST(TextLabel, LargerWindowsRasteriseSharperAtTheSameCanvasSize) {
    TextLabel label;
    label.SetText("Sharp");
    Vec2 atOne = label.ContentSize();
    DrawList list;
    label.Draw(list, ScreenState(), {0, 0});
    Vec2 pixelsAtOne = Textures::Size(list.commands()[0].state.texture);

    // The scale applies to all labels, so it is set back to 1 below for the tests that follow.
    Fonts::SetRasterScale(2);
    list.Clear();
    label.Draw(list, ScreenState(), {0, 0});
    Vec2 pixelsAtTwo = Textures::Size(list.commands()[0].state.texture);
    // Measured while the scale is still 2; after the reset the label would have to be rasterised
    // again and the count below would no longer be 2.
    Vec2 atTwo = label.ContentSize();
    Fonts::SetRasterScale(1);

    EXPECT_EQ(label.rasterCount(), 2u);  // the density change re-rasterised it once
    // Glyph sizes are rounded separately at each scale, so doubling is only approximate.
    EXPECT_NEAR(pixelsAtTwo.x, pixelsAtOne.x * 2, 4);
    EXPECT_NEAR(atTwo.x, atOne.x, 3);  // the layout in canvas units barely moves
    EXPECT_NEAR(atTwo.y, atOne.y, 3);
}

}  // namespace
}  // namespace bx::test
