#pragma once
// Text drawn from TrueType fonts (DejaVu Sans, found through fontconfig). A TextLabel lays out
// UTF-8 text in a box and caches each rendered line as a texture: it rasterises again only when
// the text, the style or the box change, so static text costs no raster work per frame.
// Sizes are in canvas units (the 1280x720 reference); in world space a scale converts them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fadeable.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Drawable.h"

typedef struct _TTF_Font TTF_Font;

namespace bx {

class ComponentRegistry;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 28;  // font size, canvas units (pixels at the reference size)
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outline = 0;  // outline thickness, canvas units; 0: none
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;      // break lines at spaces to fit the box width
    bool bestFit = false;  // shrink the size (down to minSize) until the text fits the box
    float minSize = 10;    // smallest size best fit may choose, canvas units
    bool bold = false;

    bool operator==(const TextStyle&) const = default;
};

// The fonts, opened once per (size, weight). Sizes are rounded to whole pixels.
class Fonts {
public:
    // Null when no font could be found at all (logged once).
    static TTF_Font* Get(int pixelSize, bool bold = false);
    // The file chosen for a weight (fontconfig match, or a fallback sans font).
    static const std::string& Path(bool bold = false);
    // True when the font has a glyph for every code point of the text; the first missing code
    // point goes to *missing when given.
    static bool HasGlyphs(std::string_view utf8, bool bold = false, char32_t* missing = nullptr);
    // Window pixels per canvas unit: text rasterises at this density so it stays sharp when
    // the window is larger than the canvas (the window loop sets it; headless it stays 1).
    // Clamped to 0.5..4; a change makes every label rasterise again on its next use.
    static void SetRasterScale(float scale);
    static float RasterScale();
    static uint32_t RasterGeneration();
    // Closes every font (tests; before TTF_Quit).
    static void CloseAll();
    // Closes every font and the font libraries (SDL_ttf, fontconfig) before the process exits;
    // a later Get opens them again.
    static void Shutdown();
};

// Decodes UTF-8; malformed bytes become U+FFFD. Appends to out.
void DecodeUtf8(std::string_view utf8, std::u32string& out);

class TextLabel {
public:
    TextLabel() = default;
    ~TextLabel();
    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;
    TextLabel(TextLabel&& other) noexcept;
    TextLabel& operator=(TextLabel&& other) noexcept;

    void SetText(std::string_view utf8);
    void SetStyle(const TextStyle& style);
    // The layout box, canvas units; a zero width means no wrapping limit, a zero height no
    // vertical limit (and no vertical alignment).
    void SetBox(Vec2 size);

    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    Vec2 box() const { return box_; }

    // Adds the lines as textured quads. topLeft is the box's top-left corner in the state's
    // space; in world space (y up) the lines go down from it and scale is world units per
    // canvas unit. alpha multiplies the colours; the state's texture is replaced per line.
    void Draw(DrawList& list, const DrawState& state, Vec2 topLeft, float alpha = 1, float scale = 1);

    // Size of the laid-out text, canvas units (at the fitted size).
    Vec2 ContentSize();
    // The size chosen by best fit (style size without it).
    float FittedSize();
    // Lines after wrapping (for tests and widgets that scroll).
    int LineCount();

    // How many times the label rasterised (tests: static text stays at one).
    uint32_t rasterCount() const { return rasterCount_; }

private:
    struct Line {
        TextureId texture = 0;
        Vec2 size;    // canvas units at the fitted size
        Vec2 offset;  // top-left inside the content, canvas units
    };
    void Refresh();  // lays out and rasterises when dirty
    void ReleaseLines();
    void Layout(TTF_Font* font, float limit, float pad, std::vector<std::string>& out, float& width,
                float& height);

    std::string text_;   // valid UTF-8
    std::string given_;  // as last set (skips checking the same text again)
    TextStyle style_;
    Vec2 box_;
    bool dirty_ = true;
    std::vector<Line> lines_;
    std::vector<std::string> layoutLines_;  // scratch of Refresh, kept so a changing number does not allocate
    Vec2 content_;
    float fittedSize_ = 0;
    float rasterScale_ = 1;  // font pixels per canvas unit when rasterised
    int lineCount_ = 0;
    uint32_t generation_ = 0;  // Fonts::RasterGeneration() when rasterised
    uint32_t rasterCount_ = 0;
};

// A text drawable on an object. In screen space the object's x, y are canvas units (y down);
// in world space they are world units and worldScale converts canvas units to world units.
// Reads a text style's template fields over style: size, color, outlineColor, outline, align
// (left|center|right), valign (top|middle|bottom), wrap, bestFit, minSize, bold.
void ReadTextStyle(FieldReader& fields, TextStyle& style);

class Text : public Drawable, public Fadeable {
public:
    DrawSpace space = DrawSpace::World;
    Vec2 pivot{0.5f,
               0.5f};  // point of the box (or of the content without a box) at the object, 0..1 from top-left
    float worldScale =
        1.0f / 72;  // world units per canvas unit in world space (canvas size under a size-5 camera)
    float alpha = 1;

    void SetText(std::string_view utf8) { label_.SetText(utf8); }
    const std::string& text() const { return label_.text(); }
    void SetStyle(const TextStyle& style) { label_.SetStyle(style); }
    const TextStyle& style() const { return label_.style(); }
    void SetBox(Vec2 size) { label_.SetBox(size); }
    TextLabel& label() { return label_; }

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = Clamp01(a); }

    void Draw(DrawList& list) override;
    // Fields: text, size, color, outlineColor, outline, align (left|center|right), valign
    // (top|middle|bottom), wrap, bestFit, minSize, bold, box [w, h], pivot, space (world|screen),
    // worldScale, alpha, sortingLayer, orderInLayer.
    void ReadFields(FieldReader& fields) override;

private:
    TextLabel label_;
};

// Registers Text.
void RegisterTextComponents(ComponentRegistry& registry);

}  // namespace bx
