/*
 * Feeds small JSON literals to a FieldReader and checks what it stores, returns and logs. A good
 * read stores the converted value and returns true; a failed one returns false and leaves the
 * caller's variable as it was. The variables therefore start with recognisable values, and a
 * log::Capture made beforehand shows whether an error was logged with its file and field.
 * ReportUnread comes after the reads, because it complains about keys that nobody has asked for by
 * then.
 */
#include "platform/templates/FieldReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace bx {
namespace {

enum class Blend { Normal, Additive };

TEST(FieldReader, ReadsEachKindOfField) {
    const Json json = Json::parse(R"({
        "flag": true, "count": -4, "ratio": 3, "name": "KI", "at": [1, 2], "at3": [1, 2, 3],
        "hex": "#FF000080", "rgb": [0, 0.5, 1], "floats": [1, 2.5], "ints": [1, 2], "names": ["a", "b"],
        "blend": "additive", "nested": { "x": 1 } })");
    log::Capture capture;
    FieldReader f(json, "Data/ALL.json", "ALL");
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string name;
    Vec2 at;
    Vec3 at3;
    Color hex, rgb;
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<std::string> names;
    Blend blend = Blend::Normal;
    EXPECT_TRUE(f.Read("flag", flag) && flag);
    EXPECT_TRUE(f.Read("count", count) && count == -4);
    EXPECT_TRUE(f.Read("ratio", ratio) && ratio == 3) << "a whole number is a number";
    EXPECT_TRUE(f.Read("name", name) && name == "KI");
    EXPECT_TRUE(f.Read("at", at) && at == (Vec2{1, 2}));
    EXPECT_TRUE(f.Read("at3", at3) && at3 == (Vec3{1, 2, 3}));
    EXPECT_TRUE(f.Read("hex", hex));
    // Eight hex digits carry alpha in the last pair: 0x80 is 128, so alpha becomes 128 / 255,
    // about 0.502.
    EXPECT_EQ(hex, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_TRUE(f.Read("rgb", rgb));
    // An array of three numbers leaves alpha at 1, which is opaque.
    EXPECT_EQ(rgb, (Color{0, 0.5f, 1, 1}));
    EXPECT_TRUE(f.Read("floats", floats) && floats == (std::vector<float>{1, 2.5f}));
    EXPECT_TRUE(f.Read("ints", ints) && ints == (std::vector<int>{1, 2}));
    EXPECT_TRUE(f.Read("names", names) && names == (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(f.ReadEnum("blend", blend, {{"normal", Blend::Normal}, {"additive", Blend::Additive}}));
    EXPECT_EQ(blend, Blend::Additive);
    // Raw hands out the JSON value unconverted and also marks the key as read; otherwise
    // ReportUnread below would log "nested" as unknown.
    ASSERT_NE(f.Raw("nested"), nullptr);
    EXPECT_EQ(f.Raw("missing"), nullptr);
    // A missing key returns false but is no error, since the capture must still be empty at the
    // end.
    EXPECT_FALSE(f.Read("missing", count));
    EXPECT_EQ(count, -4) << "a missing field keeps the value";
    f.ReportUnread();
    EXPECT_TRUE(capture.Lines().empty());
}

// A number the field's type cannot hold would wrap (ints) or become infinite (floats).
TEST(FieldReader, NumbersBeyondTheFieldsRangeKeepTheValueAndAreLogged) {
    log::Capture capture;
    // The whole numbers sit just outside an int: 2147483648 is one above the maximum and
    // -2147483649 one below the minimum. The largest unsigned 64-bit value would turn into -1 if
    // it were simply cast. 1e39 is above the largest float, about 3.4e38.
    const Json json = Json::parse(R"({"big": 2147483648, "unsigned": 18446744073709551615,
        "low": -2147483649, "huge": 1e39, "at": [0, -1e39], "ints": [1, 4294967296], "rgb": [1e39, 0, 0]})");
    FieldReader f(json, "Data/X.json", "X");
    int count = 7;
    float ratio = 0.5f;
    Vec2 at{1, 1};
    std::vector<int> ints{3};
    Color rgb = Color::Black();
    for (const char* key : {"big", "unsigned", "low"}) {
        EXPECT_FALSE(f.Read(key, count)) << key;
        EXPECT_TRUE(capture.Contains(std::string("X.") + key, "beyond the range")) << key;
    }
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(f.Read("huge", ratio));
    EXPECT_EQ(ratio, 0.5f);
    EXPECT_TRUE(capture.Contains("X.huge", "beyond the range of a float"));
    // The first element, 0, is valid and only the second is too large, so an x still at 1 proves
    // that a vector is stored whole or not at all.
    EXPECT_FALSE(f.Read("at", at));
    EXPECT_EQ(at, (Vec2{1, 1}));
    EXPECT_FALSE(f.Read("ints", ints));
    EXPECT_EQ(ints, (std::vector<int>{3}));
    EXPECT_FALSE(f.Read("rgb", rgb));
    EXPECT_EQ(rgb, Color::Black());
    // One error for each rejected read: three into count, then huge, at, ints and rgb.
    EXPECT_EQ(capture.Count("error"), 7u);
}

TEST(FieldReader, MistypedFieldsKeepTheValueAndNameFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In order: digits that are not hexadecimal, the three-digit short form, a text among the
    // numbers, and more than four elements.
    const Case cases[] = {
        {R"({"v": "#GG0000"})", "Data/X.json: X/Part.v: expected [r, g, b, a] in 0..1 or \"#RRGGBB\""},
        {R"({"v": "#FFF"})", "Data/X.json: X/Part.v: expected [r, g, b, a]"},
        {R"({"v": [1, "a", 0]})", "Data/X.json: X/Part.v: expected [r, g, b, a]"},
        {R"({"v": [1, 2, 3, 4, 5]})", "Data/X.json: X/Part.v: expected [r, g, b, a]"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        const Json json = Json::parse(c.json);
        FieldReader f(json, "Data/X.json", "X/Part");
        Color colour = Color::Black();
        EXPECT_FALSE(f.Read("v", colour)) << c.json;
        EXPECT_EQ(colour, Color::Black()) << c.json;
        EXPECT_TRUE(capture.Contains(c.message)) << c.json;
        capture.Clear();
    }

    log::Capture capture;
    const Json json =
        Json::parse(R"({"ints": [1, 2.5], "names": ["a", 1], "blend": "glow", "floats": "x", "typo": 1})");
    FieldReader f(json, "Data/X.json", "X");
    std::vector<int> ints{7};
    std::vector<std::string> names{"keep"};
    std::vector<float> floats{9};
    Blend blend = Blend::Normal;
    // The first element of ints and of names is valid, so the unchanged vectors show that nothing
    // is appended before the whole array has been checked.
    EXPECT_FALSE(f.Read("ints", ints));
    EXPECT_FALSE(f.Read("names", names));
    EXPECT_FALSE(f.Read("floats", floats));
    // The table passed here lists just "normal", which makes "glow" a text of the right type but
    // with no matching entry.
    EXPECT_FALSE(f.ReadEnum("blend", blend, {{"normal", Blend::Normal}}));
    EXPECT_EQ(ints, (std::vector<int>{7}));
    EXPECT_EQ(names, (std::vector<std::string>{"keep"}));
    EXPECT_EQ(floats, (std::vector<float>{9}));
    EXPECT_EQ(blend, Blend::Normal);
    EXPECT_TRUE(capture.Contains("Data/X.json: X.ints: expected an array of whole numbers"));
    EXPECT_TRUE(capture.Contains("Data/X.json: X.names: expected an array of texts"));
    EXPECT_TRUE(capture.Contains("Data/X.json: X.floats: expected an array of numbers"));
    EXPECT_TRUE(capture.Contains("Data/X.json: X.blend: 'glow' is not one of the allowed names"));
    f.ReportUnread();
    EXPECT_TRUE(capture.Contains("Data/X.json: X.typo: unknown field, ignored"));
    EXPECT_EQ(capture.Count("unknown field"), 1u) << "fields that were read, even badly, are known";
}

// A plain number is taken as the bits themselves, while a list names layer indices: [8, 9] gives
// 256 + 512 = 768. An empty list is valid and clears the mask. Index 32 has no bit in a 32-bit
// mask, and 4294967296 is 2^32, one more than such a mask can hold.
TEST(FieldReader, LayerMasksAreABitMaskOrAListOfLayersAndMalformedOnesKeepTheMask) {
    struct Case {
        const char* json;
        uint32_t expected;
        const char* message;  // empty: read without an error
    };
    const Case cases[] = {
        {R"({"mask": 512})", 512u, ""},
        {R"({"mask": [8, 9]})", (1u << 8) | (1u << 9), ""},
        {R"({"mask": []})", 0u, ""},
        {R"({"mask": [8, 32]})", 7u, "Data/M.json: M/Box.mask: layers should be whole numbers from 0 to 31"},
        {R"({"mask": [-1]})", 7u, "layers should be whole numbers from 0 to 31"},
        {R"({"mask": 4294967296})", 7u, "the bit mask has more than 32 layers"},
        {R"({"mask": "8"})", 7u, "expected a layer bit mask or a list of layers"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        const Json json = Json::parse(c.json);
        FieldReader f(json, "Data/M.json", "M/Box");
        // None of the valid cases results in 7, so a 7 afterwards means the mask was left alone.
        uint32_t mask = 7;
        // The expected return value follows from the table: an empty message has a zero first
        // character, which stands for success.
        EXPECT_EQ(f.ReadLayerMask("mask", mask), *c.message == 0) << c.json;
        EXPECT_EQ(mask, c.expected) << c.json;
        if (*c.message) {
            EXPECT_TRUE(capture.Contains(c.message)) << c.json;
        }
    }
}

TEST(FieldReader, QuietReaderLogsNothing) {
    // Holds one mistyped field and one that is not read, the two cases that a reader which is not
    // quiet logs. Quiet changes the logging alone: the read still fails and keeps the 5.
    const Json json = Json::parse(R"({"count": "many", "extra": 1})");
    log::Capture capture;
    FieldReader f(json, "Data/Q.json", "Q", /*quiet=*/true);
    int count = 5;
    EXPECT_FALSE(f.Read("count", count));
    f.ReportUnread();
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace bx
