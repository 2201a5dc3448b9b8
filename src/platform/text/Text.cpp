/*
 * Finds fonts, breaks text into lines, turns each line into a texture and draws the textures as
 * quads. Fonts resolves a file through fontconfig and caches one open font per pixel size and
 * weight. TextLabel only notes changes in its setters; Refresh does the costly work at the next
 * draw or size query, and also when the shared raster generation has moved on. Layout and
 * rasterising work in font pixels, while the stored sizes and offsets are in canvas units, the
 * pixel values divided by the raster scale. Text wraps a label as a component, adding position,
 * pivot and template fields.
 */
#include "platform/text/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Textures.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/FieldReader.h"

namespace bx {

namespace {

auto& Log() {
    static auto& log = log::Get("text");
    return log;
}

bool g_fontconfigStarted = false;  // FcInit ran: FcFini frees its caches at shutdown

// A font file from fontconfig; empty when it finds nothing readable.
std::string Match(const char* pattern, std::string* family) {
    if (!FcInit()) return {};
    g_fontconfigStarted = true;
    std::string result;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!p) return {};
    // Both substitutions have to come before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    // Gives the closest font, not necessarily the one asked for, which is why the family is handed
    // back for the caller to compare.
    FcPattern* match = FcFontMatch(nullptr, p, &r);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        // The strings belong to match, so they are copied into result and *family before it is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            std::error_code ec;
            // Guards against an entry whose file is gone. The error_code overload reports trouble
            // as false instead of throwing.
            if (std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec)) {
                result = reinterpret_cast<const char*>(file);
            }
        }
        if (family && FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam) {
            *family = reinterpret_cast<const char*>(fam);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(p);
    return result;
}

// Index 0 is the regular face, 1 the bold one. The store owns the fonts in open; a null entry
// records a size that could not be opened.
struct FontStore {
    std::string path[2];
    bool resolved[2] = {false, false};
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool reportedMissing = false;
};

FontStore& F() {
    static FontStore store;
    return store;
}

// The font's own colour is baked into the line only when there is an outline (two colours);
// otherwise lines are white and the vertex colour tints them, so a colour change is free.
bool SameRaster(const TextStyle& a, const TextStyle& b) {
    // These fields change line breaks, glyph shapes or line positions, so a difference in any of
    // them needs new textures.
    if (a.size != b.size || a.outline != b.outline || a.align != b.align || a.valign != b.valign ||
        a.wrap != b.wrap || a.bestFit != b.bestFit || a.minSize != b.minSize || a.bold != b.bold) {
        return false;
    }
    // Without an outline, going from red to blue counts as the same raster and costs nothing. With
    // one, both colours are in the texture and it has to be drawn again.
    if (a.outline > 0 && (!(a.color == b.color) || !(a.outlineColor == b.outlineColor))) return false;
    return true;
}

SDL_Color ToSdl(Color c) {
    // Clamped before scaling, since a value such as 1.2 would give 306 and wrap in a byte. 0.5
    // gives 127.5, rounded to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Width of one line in font pixels, without the outline. A failed measurement gives 0, so such a
// line counts as fitting.
float Measure(TTF_Font* font, const std::string& line) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

}  // namespace

// --- Fonts ----------------------------------------------------------------------------------

const std::string& Fonts::Path(bool bold) {
    // Tries DejaVu Sans, then any sans font, then the regular face for bold text, warning at each
    // step down. The answer is kept for the whole run.
    FontStore& s = F();
    int k = bold ? 1 : 0;
    if (s.resolved[k]) return s.path[k];
    // Set before the search, so a failed search is remembered too and its error is logged once per
    // weight, not at each new size.
    s.resolved[k] = true;
    std::string family;
    std::string path = Match(bold ? "DejaVu Sans:bold" : "DejaVu Sans", &family);
    // A path alone does not prove that DejaVu was found, because fontconfig answers with a
    // substitute when it is missing.
    if (!path.empty() && family.find("DejaVu") == std::string::npos) {
        Log().warn("font DejaVu Sans{} not found; using {} ({})", bold ? " Bold" : "", family, path);
    }
    if (path.empty()) {
        path = Match(bold ? "sans-serif:bold" : "sans-serif", &family);
        if (!path.empty()) Log().warn("font DejaVu Sans not found; using sans font {} ({})", family, path);
    }
    if (path.empty() && bold) {
        // Recurses one level at most, as the inner call is not bold. It fills slot 0, so this
        // slot's flag does not interfere.
        path = Path(false);  // a regular face beats no text
        if (!path.empty()) Log().warn("no bold sans font; bold text uses {}", path);
    }
    if (path.empty())
        Log().error("no font found: install DejaVu Sans (fonts-dejavu-core); text will not show");
    s.path[k] = path;
    return s.path[k];
}

// The returned font is shared and owned by the store: callers must not close it and must undo any
// setting they change on it. It can be null.
TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    FontStore& s = F();
    // Clamped before the key is made, so a request for 600 shares the font opened for 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    // This failure is not cached, so the next call tries to start the library again.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log().error("cannot start the font library: {}", TTF_GetError());
        return nullptr;
    }
    const std::string& path = Path(bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !path.empty()) Log().error("{}: cannot open font: {}", path, TTF_GetError());
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Null is stored too: a file that cannot be opened is tried and logged once per size and
    // weight until CloseAll.
    s.open.emplace(key, font);
    return font;
}

bool Fonts::HasGlyphs(std::string_view utf8, bool bold, char32_t* missing) {
    // Any one size will do, because the set of glyphs belongs to the face and not to the size.
    TTF_Font* font = Get(28, bold);
    std::u32string codes;
    DecodeUtf8(utf8, codes);
    for (char32_t c : codes) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        // Without a font the first character that needs a glyph is reported as missing, while an
        // empty text still gives true. Malformed bytes arrive here as U+FFFD, so the font must
        // have that mark.
        if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
            if (missing) *missing = c;
            return false;
        }
    }
    return true;
}

namespace {
float g_rasterScale = 1;
uint32_t g_rasterGeneration = 1;
}  // namespace

void Fonts::SetRasterScale(float scale) {
    scale = Clamp(scale, 0.5f, 4.0f);
    // Compared with the last accepted scale, so small steps add up: from 1.0, 1.005 is ignored but
    // 1.012 is taken. This spares redrawing all labels for a tiny change.
    if (std::fabs(scale - g_rasterScale) < 0.01f) return;
    g_rasterScale = scale;
    // Labels compare this counter in Refresh and redraw themselves when next used; none has to be
    // told.
    ++g_rasterGeneration;
}

float Fonts::RasterScale() {
    return g_rasterScale;
}

uint32_t Fonts::RasterGeneration() {
    return g_rasterGeneration;
}

// Pointers from Get are dead after this. Labels hold textures rather than fonts and can still be
// drawn; the next Get opens its font again.
void Fonts::CloseAll() {
    FontStore& s = F();
    for (auto& [key, font] : s.open) {
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }
    s.open.clear();
}

void Fonts::Shutdown() {
    // Fonts must be closed while the library still runs, so this comes before TTF_Quit.
    CloseAll();
    if (TTF_WasInit()) TTF_Quit();
    // Only if FcInit succeeded in Match; a run that never looked for a font has nothing to free.
    if (g_fontconfigStarted) FcFini();
    g_fontconfigStarted = false;
}

// Appends to out without clearing it, so callers that reuse a buffer clear it first.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t extra;
        char32_t c;
        // The lead byte tells how many bytes follow and holds the top bits. E2 82 AC has two more:
        // c goes from 2 to 130 to 8364, which is U+20AC, the euro sign. A stray continuation byte
        // matches no case and fails through extra = 0.
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07;
        } else {
            extra = 0, c = 0;
        }
        // i + extra is the index of the last byte, so a sequence cut off by the end of the text
        // fails before anything beyond it is read.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so a good character after a broken one survives: C3 41 gives a
            // replacement mark and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
}

// --- TextLabel ------------------------------------------------------------------------------

TextLabel::~TextLabel() {
    ReleaseLines();
}

// The new label has no lines yet, so the assignment releases nothing and simply takes over.
TextLabel::TextLabel(TextLabel&& other) noexcept {
    *this = std::move(other);
}

TextLabel& TextLabel::operator=(TextLabel&& other) noexcept {
    if (this == &other) return *this;
    // This label's own textures go first; overwriting lines_ would lose the only handles to them.
    ReleaseLines();
    text_ = std::move(other.text_);
    given_ = std::move(other.given_);
    style_ = other.style_;
    box_ = other.box_;
    dirty_ = other.dirty_;
    lines_ = std::move(other.lines_);
    content_ = other.content_;
    fittedSize_ = other.fittedSize_;
    rasterScale_ = other.rasterScale_;
    lineCount_ = other.lineCount_;
    generation_ = other.generation_;
    rasterCount_ = other.rasterCount_;
    // The textures now belong to this label. Clearing keeps the other's destructor from releasing
    // them a second time, and dirty_ makes it rebuild if it is used again.
    other.lines_.clear();
    other.dirty_ = true;
    return *this;
}

namespace {

// Reverses DecodeUtf8 for one code point, using one to four bytes by its size. U+00E9 gives 0xC0 |
// 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

void TextLabel::SetText(std::string_view utf8) {
    // A malformed text never equals the cleaned text_, so given_ is compared as well; otherwise
    // setting it every frame would decode and warn every frame.
    if (utf8 == text_ || utf8 == given_) return;
    given_.assign(utf8);
    // Broken bytes (a bad translation file) would make the font library drop the whole line:
    // show them as replacement marks instead. The decoded text reuses one buffer: a HUD label
    // changing every frame ("100%") must not allocate each time.
    static thread_local std::u32string codes;
    codes.clear();
    DecodeUtf8(utf8, codes);
    static thread_local std::string clean;  // reused too: a long text must not allocate either
    clean.clear();
    for (char32_t c : codes) AppendUtf8(c, clean);
    if (clean != utf8) Log().warn("text with malformed UTF-8 shown with replacement marks: '{}'", clean);
    // A different input can clean up to what is already shown; the textures are then kept.
    if (clean == text_) return;
    text_.assign(clean);
    dirty_ = true;
}

void TextLabel::SetStyle(const TextStyle& style) {
    // Compared with the old style before it is replaced. The new style is stored in either case,
    // because Draw takes the colour of text without an outline from it.
    if (!SameRaster(style, style_)) dirty_ = true;
    style_ = style;
}

void TextLabel::SetBox(Vec2 size) {
    // Zero means no limit on that axis. Negative sizes become 0 first, so that changing one
    // negative size for another does not cause a redraw.
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    if (size == box_) return;
    box_ = size;
    dirty_ = true;
}

void TextLabel::ReleaseLines() {
    for (Line& line : lines_) Textures::Release(line.texture);
    lines_.clear();
}

// Lays out in font pixels: limit is the wrap width in pixels (0: none).
void TextLabel::Layout(TTF_Font* font, float limit, float pad, std::vector<std::string>& out, float& width,
                       float& height) {
    out.clear();
    size_t start = 0;
    // The <= lets a final line break produce an empty last line: "a\n" gives "a" at start 0, "" at
    // start 2, and ends with start 3.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        std::string_view paragraph(text_.data() + start, end - start);
        // Drops the carriage return of a Windows line ending, which would otherwise be measured
        // and drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (limit <= 0 || Measure(font, std::string(paragraph)) <= limit) {
            out.emplace_back(paragraph);
        } else {
            std::string current;
            size_t p = 0;
            while (p < paragraph.size()) {
                size_t q = paragraph.find(' ', p);
                if (q == std::string_view::npos) q = paragraph.size();
                std::string_view word = paragraph.substr(p, q - p);
                std::string candidate =
                    current.empty() ? std::string(word) : current + " " + std::string(word);
                // Lines are filled greedily. A word too wide by itself is never split: it stands
                // alone on a line beyond the limit, and Refresh then sees that the text does not
                // fit.
                if (!current.empty() && Measure(font, candidate) > limit) {
                    out.push_back(std::move(current));
                    current = std::string(word);
                } else {
                    current = std::move(candidate);
                }
                // Steps over the one space that ended the word; at a break that space is dropped,
                // so the next line starts with the word.
                p = q + 1;
            }
            out.push_back(std::move(current));
        }
        start = end + 1;
    }
    width = 0;
    for (const std::string& line : out) width = std::max(width, Measure(font, line));
    // The outline reaches out on both sides of the block, so pad is added once to each dimension.
    // Three lines with a skip of 30 and a pad of 4 are 94 high.
    width += pad;
    height = static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(out.size()) + pad;
}

void TextLabel::Refresh() {
    if (!dirty_ && generation_ == Fonts::RasterGeneration()) return;
    // Cleared before the work, so the early returns below also count as done. A label without a
    // font is not tried again until it changes or the generation moves.
    dirty_ = false;
    generation_ = Fonts::RasterGeneration();
    ReleaseLines();
    content_ = {};
    lineCount_ = 0;
    fittedSize_ = style_.size;
    if (text_.empty()) return;
    ++rasterCount_;

    // Glyphs are drawn at the window's real pixel density and measured back in canvas units,
    // so text stays sharp in a window larger than the canvas.
    const float rs = Fonts::RasterScale();
    rasterScale_ = rs;
    // A member rather than a local, so that repeated layouts reuse the vector's storage.
    std::vector<std::string>& lines = layoutLines_;
    lines.clear();
    float w = 0, h = 0;  // font pixels
    float size = std::max(1.0f, style_.size);
    TTF_Font* font = nullptr;
    // std::clamp needs its lower bound not to exceed the upper, which holds because size is at
    // least 1. A minSize above the size means no shrinking.
    float minSize = std::clamp(style_.minSize, 1.0f, size);
    int outline = 0;
    // Lays the text out at the wanted size and, with bestFit, repeats it at smaller sizes until it
    // fits or minSize is reached. Without bestFit the first pass stands even if it overflows.
    for (;;) {
        font = Fonts::Get(static_cast<int>(std::lround(size * rs)), style_.bold);
        if (!font) return;
        outline = static_cast<int>(std::ceil(std::max(0.0f, style_.outline) * rs));
        float pad = 2.0f * static_cast<float>(outline);
        // Takes the outline off so that the line with its outline stays in the box. A 200 wide box
        // at raster scale 2 with outline 1 has a pad of 4 and wraps at 396 pixels.
        float limit = style_.wrap && box_.x > 0 ? box_.x * rs - pad : 0;
        Layout(font, limit, pad, lines, w, h);
        // Half a canvas unit of slack keeps rounding to whole pixels from forcing a smaller size.
        bool fits = (box_.x <= 0 || w / rs <= box_.x + 0.5f) && (box_.y <= 0 || h / rs <= box_.y + 0.5f);
        if (!style_.bestFit || fits || size <= minSize) break;
        // Steps of 6 percent, at least 1, never below minSize: 40 goes to 37.6, then about 35.3.
        // The floor of 1 makes small sizes end in few passes.
        size = std::max(minSize, size - std::max(1.0f, size * 0.06f));
    }
    fittedSize_ = size;
    content_ = {w / rs, h / rs};
    lineCount_ = static_cast<int>(lines.size());

    // Without a box, lines align within the width of the widest one.
    float boxW = box_.x > 0 ? box_.x : content_.x;
    float top = 0;
    if (box_.y > 0) {
        // Negative when the text is taller than the box, so it overflows evenly at top and bottom.
        if (style_.valign == TextVAlign::Middle) top = std::round((box_.y - content_.y) * 0.5f);
        if (style_.valign == TextVAlign::Bottom) top = box_.y - content_.y;
    }
    float skip = static_cast<float>(TTF_FontLineSkip(font)) / rs;
    SDL_Color fill = outline > 0 ? ToSdl(style_.color) : SDL_Color{255, 255, 255, 255};
    SDL_Color edge = ToSdl(style_.outlineColor);
    lines_.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line gets no texture but keeps its index, so in "a\n\nb" the b still sits two
        // line skips down.
        if (lines[i].empty()) continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lines[i].c_str(), fill);
        if (!surface) {
            Log().error("cannot draw text '{}': {}", lines[i], TTF_GetError());
            continue;
        }
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
            SDL_Surface* back = TTF_RenderUTF8_Blended(font, lines[i].c_str(), edge);
            // The font is shared through Fonts::Get, so the outline has to be reset at once;
            // Layout expects plain widths and the next fill is drawn without an outline.
            TTF_SetFontOutline(font, 0);
            if (back) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                // The outlined surface is larger by the outline on each side, so the fill is
                // shifted by that much to sit in its middle. If the outlined surface could not be
                // made, the fill is used alone.
                SDL_Rect at{outline, outline, surface->w, surface->h};
                SDL_BlitSurface(surface, nullptr, back, &at);
                SDL_FreeSurface(surface);
                surface = back;
            }
        }
        Line line;
        // Taken before the surface is passed on to Textures, and nothing here touches the surface
        // afterwards.
        line.size = {static_cast<float>(surface->w) / rs, static_cast<float>(surface->h) / rs};
        line.texture = Textures::FromSurface(surface);
        float lineW = line.size.x;
        float x = 0;
        if (style_.align == TextAlign::Center) x = std::round((boxW - lineW) * 0.5f);
        if (style_.align == TextAlign::Right) x = boxW - lineW;
        line.offset = {x, top + skip * static_cast<float>(i)};
        lines_.push_back(line);
    }
}

void TextLabel::Draw(DrawList& list, const DrawState& state, Vec2 topLeft, float alpha, float scale) {
    Refresh();
    if (alpha <= 0 || lines_.empty()) return;
    // An outlined line already holds its colours and their alpha, so only the caller's alpha
    // applies. A plain line is white and is tinted here: a style alpha of 0.5 drawn at 0.5 ends at
    // 0.25.
    Color color = style_.outline > 0 ? Color{1, 1, 1, Clamp01(alpha)}
                                     : Color{style_.color.r, style_.color.g, style_.color.b,
                                             style_.color.a * Clamp01(alpha)};
    DrawState s = state;
    bool world = state.space == DrawSpace::World;
    for (const Line& line : lines_) {
        if (!line.texture) continue;
        s.texture = line.texture;
        float x0 = topLeft.x + line.offset.x * scale;
        float w = line.size.x * scale, h = line.size.y * scale;
        if (world) {
            // World y points up while line offsets count downwards, so they are subtracted here
            // and added for the screen. Both branches list the corners from the top left, by way
            // of the top right, to the bottom left.
            float y0 = topLeft.y - line.offset.y * scale;
            const Vec2 c[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 - h}, {x0, y0 - h}};
            list.AddQuad(s, c, color);
        } else {
            float y0 = topLeft.y + line.offset.y * scale;
            if (scale == 1) {  // whole pixels keep unscaled text sharp
                x0 = std::round(x0);
                y0 = std::round(y0);
            }
            const Vec2 c[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
            list.AddQuad(s, c, color);
        }
    }
}

// Can lay out and rasterise the text, as can the two queries below, so after a change the cost
// falls on whichever is called first.
Vec2 TextLabel::ContentSize() {
    Refresh();
    return content_;
}

float TextLabel::FittedSize() {
    Refresh();
    return fittedSize_;
}

int TextLabel::LineCount() {
    Refresh();
    return lineCount_;
}

// --- Text -----------------------------------------------------------------------------------

void Text::Draw(DrawList& list) {
    if (alpha <= 0 || label_.text().empty()) return;
    DrawState state;
    state.space = space;
    state.layer = sortingLayer;
    state.order = orderInLayer;
    Vec2 box = label_.box();
    Vec2 content = label_.ContentSize();
    // Each axis without a box limit takes the measured content size, so the pivot works for
    // unboxed labels too.
    Vec2 size{box.x > 0 ? box.x : content.x, box.y > 0 ? box.y : content.y};
    const GameObject& o = gameObject();
    Vec2 p = o.position().xy();
    // Only the horizontal scale counts, without its sign: a mirrored object does not mirror its
    // text.
    float scale = std::fabs(o.lossyScale().x);
    if (space == DrawSpace::World) {
        scale *= worldScale;
        // The pivot runs from the top left (0, 0) to the bottom right (1, 1) in both spaces; only
        // the sign of y differs. On screen, a 100 by 40 text with pivot (0.5, 1) at (300, 200)
        // starts at (250, 160).
        label_.Draw(list, state, {p.x - pivot.x * size.x * scale, p.y + pivot.y * size.y * scale}, alpha,
                    scale);
    } else {
        label_.Draw(list, state, {p.x - pivot.x * size.x * scale, p.y - pivot.y * size.y * scale}, alpha,
                    scale);
    }
}

void ReadTextStyle(FieldReader& fields, TextStyle& style) {
    fields.Read("size", style.size);
    fields.Read("color", style.color);
    fields.Read("outlineColor", style.outlineColor);
    fields.Read("outline", style.outline);
    fields.ReadEnum("align", style.align,
                    {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    fields.ReadEnum(
        "valign", style.valign,
        {{"top", TextVAlign::Top}, {"middle", TextVAlign::Middle}, {"bottom", TextVAlign::Bottom}});
    fields.Read("wrap", style.wrap);
    fields.Read("bestFit", style.bestFit);
    fields.Read("minSize", style.minSize);
    fields.Read("bold", style.bold);
    // Applied in quiet builds as well, where only the message is dropped, so an instance gets the
    // same size that validation reported.
    if (style.size <= 0) {
        fields.Error("size", "must be positive; using 28");
        style.size = 28;
    }
}

void Text::ReadFields(FieldReader& fields) {
    std::string text;
    if (fields.Read("text", text)) label_.SetText(text);
    // Starts from the current style so that absent fields keep their values, and is set once at
    // the end, so the label compares whole styles.
    TextStyle style = label_.style();
    ReadTextStyle(fields, style);
    label_.SetStyle(style);
    Vec2 box;
    if (fields.Read("box", box)) label_.SetBox(box);
    fields.Read("pivot", pivot);
    fields.ReadEnum("space", space, {{"world", DrawSpace::World}, {"screen", DrawSpace::Screen}});
    fields.Read("worldScale", worldScale);
    fields.Read("alpha", alpha);
    fields.Read("sortingLayer", sortingLayer);
    fields.Read("orderInLayer", orderInLayer);
    // Clamped after reading, since Read takes any number within a float's range.
    alpha = Clamp01(alpha);
}

void RegisterTextComponents(ComponentRegistry& registry) {
    registry.Register<Text>("Text");
}

}  // namespace bx
