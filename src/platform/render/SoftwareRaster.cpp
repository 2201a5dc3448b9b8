#include "platform/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bx {

namespace {

#if defined(__SSE2__)
bool g_vectorRows = true;
#else
bool g_vectorRows = false;
#endif

// x / 255 rounded, for x in 0..255*255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                       static_cast<ptrdiff_t>(y) * s->pitch);
}

// Blends one colour (r, g, b with coverage a, all 0..255) into an ARGB pixel.
inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode mode) {
    uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    if (mode == BlendMode::Additive) {
        dr = std::min<uint32_t>(255, dr + Div255(r * a));
        dg = std::min<uint32_t>(255, dg + Div255(g * a));
        db = std::min<uint32_t>(255, db + Div255(b * a));
    } else {
        uint32_t ia = 255 - a;
        dr = Div255(r * a + dr * ia);
        dg = Div255(g * a + dg * ia);
        db = Div255(b * a + db * ia);
    }
    return 0xFF000000u | (dr << 16) | (dg << 8) | db;
}

// Pixel coordinates are limited in float before they become ints: geometry far off the target
// (or not a number) must not overflow the conversion. 2^24 is far outside any target and exact.
constexpr float kFarPixels = 16777216.0f;

inline float Saturate(float v, float limit) {
    return v < limit ? (v > -limit ? v : -limit) : limit;  // NaN gives -limit
}

// First pixel whose centre is at or after v. The ceiling by hand: without SSE4.1 std::ceil is a
// library call, and this runs twice per row of every triangle (exact for |v| <= 2^24).
inline int CeilCentre(float v) {
    const float s = Saturate(v - 0.5f, kFarPixels);
    const int i = static_cast<int>(s);  // towards zero
    return i + (static_cast<float>(i) < s ? 1 : 0);
}

// A texel position or step in 16.16 fixed point. 64 bits, saturated, so that stepping across a
// row never overflows, however small the quad is on the target.
inline int64_t Fixed16(float v) {
    return static_cast<int64_t>(Saturate(v * 65536.0f, 140737488355328.0f));  // 2^47
}

// A texel index in 0..last.
inline int TexelIndex(float v, int last) {
    return std::clamp(static_cast<int>(Saturate(v, kFarPixels)), 0, last);
}

inline int TexelIndex(int64_t fixed, int last) {
    return static_cast<int>(std::clamp<int64_t>(fixed >> 16, 0, last));
}

// count pixels set to one value. Skies and floors are wide opaque fills, so a row is filled
// sixteen bytes at a time where the target allows it (std::fill stays one pixel per store at -O2).
inline void FillPixels(uint32_t* out, int count, uint32_t pixel) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    int i = 0;
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    for (; i < count; ++i) out[i] = pixel;
#else
    std::fill(out, out + count, pixel);
#endif
}

inline bool Finite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

void SoftwareRaster::SetVectorRows(bool on) {
#if defined(__SSE2__)
    g_vectorRows = on;
#else
    (void)on;
#endif
}

bool SoftwareRaster::vectorRows() {
    return g_vectorRows;
}

bool SoftwareRaster::SetTarget(SDL_Surface* target) {
    if (target && target->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    target_ = target;
    SetClip({});
    return true;
}

void SoftwareRaster::SetClip(const ClipRect& clip) {
    int w = target_ ? target_->w : 0, h = target_ ? target_->h : 0;
    clip_ = {0, 0, w, h};
    if (clip.enabled()) {
        const int x = static_cast<int>(std::floor(Saturate(clip.x, kFarPixels)));
        const int y = static_cast<int>(std::floor(Saturate(clip.y, kFarPixels)));
        clip_.x0 = std::clamp(x, 0, w);
        clip_.y0 = std::clamp(y, 0, h);
        clip_.x1 = std::clamp(x + static_cast<int>(std::ceil(Saturate(clip.w, kFarPixels))), 0, w);
        clip_.y1 = std::clamp(y + static_cast<int>(std::ceil(Saturate(clip.h, kFarPixels))), 0, h);
    }
    draw_ = clip_;
    if (scissored_) {
        draw_.x0 = std::max(draw_.x0, scissor_.x0);
        draw_.y0 = std::max(draw_.y0, scissor_.y0);
        draw_.x1 = std::max(draw_.x0, std::min(draw_.x1, scissor_.x1));
        draw_.y1 = std::max(draw_.y0, std::min(draw_.y1, scissor_.y1));
    }
}

void SoftwareRaster::SetScissor(const RasterClip* scissor) {
    scissored_ = scissor != nullptr;
    if (scissor) scissor_ = *scissor;
    const RasterClip clip = clip_;
    draw_ = clip;
    if (scissored_) {
        draw_.x0 = std::max(draw_.x0, scissor_.x0);
        draw_.y0 = std::max(draw_.y0, scissor_.y0);
        draw_.x1 = std::max(draw_.x0, std::min(draw_.x1, scissor_.x1));
        draw_.y1 = std::max(draw_.y0, std::min(draw_.y1, scissor_.y1));
    }
}

void SoftwareRaster::Span(int y, int x0, int x1, RasterColor c, BlendMode blend, bool opaque) {
    if (y < draw_.y0 || y >= draw_.y1) return;
    x0 = std::max(x0, draw_.x0);
    x1 = std::min(x1, draw_.x1);
    if (x0 >= x1) return;
    uint32_t* row = Row(target_, y);
    // A fully opaque colour blended over anything is that colour: a plain fill (a batch that
    // also holds translucent shapes still fills its opaque ones this way).
    if (opaque || (blend == BlendMode::Alpha && c.a == 255)) {
        FillPixels(row + x0, x1 - x0, 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        return;
    }
    if (blend == BlendMode::Alpha) {
        // One colour over many pixels: red and blue blend together in one multiply (weights
        // out of 256, within one step of exact).
        uint32_t a = c.a + (c.a >> 7);  // 0..256
        uint32_t ia = 256 - a;
        uint32_t srb = ((uint32_t{c.r} << 16) | c.b) * a + 0x00800080u;
        uint32_t sg = (uint32_t{c.g} << 8) * a + 0x00008000u;
        int x = x0;
#if defined(__SSE2__)
        // Four pixels a step, each colour byte in a 16-bit lane: the same sums as below, as none
        // of them can carry out of its lane (d * ia + c * a + 128 <= 65408).
        const __m128i zero = _mm_setzero_si128();
        const __m128i weight = _mm_set1_epi16(static_cast<short>(ia));
        const auto lane = [a](uint8_t v) { return static_cast<short>(v * a + 128); };
        const __m128i add =
            _mm_setr_epi16(lane(c.b), lane(c.g), lane(c.r), 0, lane(c.b), lane(c.g), lane(c.r), 0);
        const __m128i opaqueAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const int vectorEnd = g_vectorRows ? x1 : x0;
        for (; x + 4 <= vectorEnd; x += 4) {
            auto* out = reinterpret_cast<__m128i*>(row + x);
            const __m128i d = _mm_loadu_si128(out);
            __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, weight), add), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, weight), add), 8);
            _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaqueAlpha));
        }
#endif
        for (; x < x1; ++x) {
            uint32_t d = row[x];
            uint32_t rb = (((d & 0x00FF00FFu) * ia + srb) >> 8) & 0x00FF00FFu;
            uint32_t g = (((d & 0x0000FF00u) * ia + sg) >> 8) & 0x0000FF00u;
            row[x] = 0xFF000000u | rb | g;
        }
        return;
    }
    for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], c.r, c.g, c.b, c.a, blend);
}

void SoftwareRaster::FillRect(float x0, float y0, float x1, float y1, RasterColor color, BlendMode blend,
                              bool opaque) {
    if (!target_ || (color.a == 0 && !opaque) || !Finite(x0, y0, x1, y1)) return;
    int px0 = CeilCentre(x0), px1 = CeilCentre(x1), py0 = CeilCentre(y0), py1 = CeilCentre(y1);
    for (int y = std::max(py0, draw_.y0); y < std::min(py1, draw_.y1); ++y)
        Span(y, px0, px1, color, blend, opaque);
}

void SoftwareRaster::FillGradientRect(float x0, float y0, float x1, float y1, RasterColor top,
                                      RasterColor bottom, BlendMode blend, bool opaque) {
    if (!target_ || (top.a == 0 && bottom.a == 0 && !opaque) || !Finite(x0, y0, x1, y1) || !(y1 > y0)) return;
    int px0 = CeilCentre(x0), px1 = CeilCentre(x1), py0 = CeilCentre(y0), py1 = CeilCentre(y1);
    const float height = y1 - y0;
    auto mix = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    for (int y = std::max(py0, draw_.y0); y < std::min(py1, draw_.y1); ++y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / height, 0.0f, 1.0f);
        const RasterColor c{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                            mix(top.a, bottom.a, t)};
        Span(y, px0, px1, c, blend, opaque);
    }
}

namespace {

// a * b / 255 for bytes, rounded (within one step of exact).
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    return (a * b * 257 + 32896) >> 16;
}

#if defined(__SSE2__)
// Mul255 in each 16-bit lane: (x * y + 128) * 257 >> 16 is the same number, as 32896 = 128 * 257.
inline __m128i Mul255Lanes(__m128i x, __m128i y) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two texels (R, G, B, A bytes) as 16-bit lanes in the target's order, B, G, R, A.
inline __m128i TargetOrder(__m128i texels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// Blends two texels (16-bit lanes, target order) into two target pixels (16-bit lanes), the
// sums of BlitRowSpan lane by lane. A clear texel leaves the pixel as it is and an opaque one
// replaces it, through the same sums (Mul255(d, 255) = d, Mul255(s, 255) = s).
template <BlendMode Mode, bool Tint, bool Fade>
inline __m128i BlendLanes(__m128i s, __m128i d, __m128i tint, __m128i fade) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if constexpr (Fade) a = Mul255Lanes(a, fade);
    if constexpr (Tint) s = Mul255Lanes(s, tint);
    if constexpr (Mode == BlendMode::Additive) return Mul255Lanes(s, a);  // added (saturated) later
    return _mm_add_epi16(Mul255Lanes(s, a), Mul255Lanes(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
}

// Four pixels a step of a row whose texels are all inside the image; returns where it stopped.
template <BlendMode Mode, bool Tint, bool Fade>
int BlitRowLanes(uint32_t* row, const uint8_t* src, int x0, int x1, int64_t& u, int64_t stepU, uint32_t cr,
                 uint32_t cg, uint32_t cb, uint32_t ca) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint =
        _mm_setr_epi16(static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 255,
                       static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 255);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(ca));
    const __m128i opaqueAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = x0;
    for (; x + 4 <= x1; x += 4, u += 4 * stepU) {
        uint32_t t[4];
        for (int k = 0; k < 4; ++k) std::memcpy(&t[k], src + ((u + k * stepU) >> 16) * 4, 4);
        if ((t[0] | t[1] | t[2] | t[3]) >> 24 == 0) continue;  // four clear texels (text is mostly these)
        const __m128i texels = _mm_setr_epi32(static_cast<int>(t[0]), static_cast<int>(t[1]),
                                              static_cast<int>(t[2]), static_cast<int>(t[3]));
        auto* out = reinterpret_cast<__m128i*>(row + x);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        const __m128i lo =
            BlendLanes<Mode, Tint, Fade>(TargetOrder(_mm_unpacklo_epi8(texels, zero)), dLo, tint, fade);
        const __m128i hi =
            BlendLanes<Mode, Tint, Fade>(TargetOrder(_mm_unpackhi_epi8(texels, zero)), dHi, tint, fade);
        __m128i blended = _mm_packus_epi16(lo, hi);
        if constexpr (Mode == BlendMode::Additive) blended = _mm_adds_epu8(d, blended);
        // Opaque where a texel was blended; a clear texel leaves the pixel's alpha as it was too.
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(texels, opaqueAlpha), zero);
        const __m128i alpha = _mm_or_si128(_mm_andnot_si128(clear, opaqueAlpha), _mm_and_si128(clear, d));
        _mm_storeu_si128(
            out, _mm_or_si128(_mm_andnot_si128(opaqueAlpha, blended), _mm_and_si128(alpha, opaqueAlpha)));
    }
    return x;
}
#endif

// One row of an image quad; the blend mode and whether there is a tint are fixed per quad so
// the inner loop has no branches on them.
template <BlendMode Mode, bool Tint, bool Fade, bool Clamp>
void BlitRowSpan(uint32_t* row, const uint8_t* src, int x0, int x1, int64_t u, int64_t stepU, int maxU,
                 uint32_t cr, uint32_t cg, uint32_t cb, uint32_t ca) {
#if defined(__SSE2__)
    if (!Clamp && g_vectorRows)
        x0 = BlitRowLanes<Mode, Tint, Fade>(row, src, x0, x1, u, stepU, cr, cg, cb, ca);
#endif
    for (int x = x0; x < x1; ++x, u += stepU) {
        const int tx = Clamp ? TexelIndex(u, maxU) : static_cast<int>(u >> 16);
        const uint8_t* s = src + tx * 4;
        uint32_t a = s[3];
        if (a == 0) continue;
        if constexpr (Mode == BlendMode::Alpha && !Tint && !Fade) {
            if (a == 255) {  // an opaque texel as it is
                row[x] = 0xFF000000u | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
                continue;
            }
        }
        if constexpr (Fade) a = Mul255(a, ca);
        uint32_t r = s[0], g = s[1], b = s[2];
        if constexpr (Tint) {
            r = Mul255(r, cr);
            g = Mul255(g, cg);
            b = Mul255(b, cb);
        }
        uint32_t d = row[x];
        uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        if constexpr (Mode == BlendMode::Additive) {
            dr += Mul255(r, a);
            dg += Mul255(g, a);
            db += Mul255(b, a);
            dr = dr > 255 ? 255 : dr;
            dg = dg > 255 ? 255 : dg;
            db = db > 255 ? 255 : db;
        } else {
            uint32_t ia = 255 - a;
            dr = Mul255(r, a) + Mul255(dr, ia);
            dg = Mul255(g, a) + Mul255(dg, ia);
            db = Mul255(b, a) + Mul255(db, ia);
        }
        row[x] = 0xFF000000u | (dr << 16) | (dg << 8) | db;
    }
}

// The texel steps are monotonic, so when the row's first and last texels are inside the image
// every one between is too and the row runs without clamping each (wide sparse layers, stars and
// snow, are mostly this loop).
template <BlendMode Mode, bool Tint, bool Fade>
void BlitRow(uint32_t* row, const uint8_t* src, int x0, int x1, int64_t u, int64_t stepU, int maxU,
             uint32_t cr, uint32_t cg, uint32_t cb, uint32_t ca) {
    if (x1 <= x0) return;
    const int64_t last = u + stepU * (x1 - 1 - x0);
    const int64_t limit = (static_cast<int64_t>(maxU) + 1) << 16;
    if (u >= 0 && last >= 0 && u < limit && last < limit) {
        BlitRowSpan<Mode, Tint, Fade, false>(row, src, x0, x1, u, stepU, maxU, cr, cg, cb, ca);
    } else {
        BlitRowSpan<Mode, Tint, Fade, true>(row, src, x0, x1, u, stepU, maxU, cr, cg, cb, ca);
    }
}

// One row of a magnified image quad, filtered between the four nearest texels so enlarged
// images and big glows stay smooth. u is 16.16 fixed point, already offset by half a texel.
template <BlendMode Mode>
void BlitRowSmooth(uint32_t* row, const uint8_t* top, const uint8_t* bottom, uint32_t fy, int x0, int x1,
                   int64_t u, int64_t stepU, int maxU, RasterColor c) {
    for (int x = x0; x < x1; ++x, u += stepU) {
        const int64_t uc = u < 0 ? 0 : u;
        const int tx = TexelIndex(uc, maxU);
        uint32_t fx = static_cast<uint32_t>(uc >> 8) & 0xFF;
        int tx1 = tx + 1 > maxU ? maxU : tx + 1;
        const uint8_t* p00 = top + tx * 4;
        const uint8_t* p01 = top + tx1 * 4;
        const uint8_t* p10 = bottom + tx * 4;
        const uint8_t* p11 = bottom + tx1 * 4;
        if ((p00[3] | p01[3] | p10[3] | p11[3]) == 0) continue;  // clear all round: nothing to blend
        uint32_t texel[4];
        for (int k = 0; k < 4; ++k) {
            uint32_t t0 = p00[k] * (256 - fx) + p01[k] * fx;
            uint32_t t1 = p10[k] * (256 - fx) + p11[k] * fx;
            texel[k] = (t0 * (256 - fy) + t1 * fy) >> 16;
        }
        uint32_t a = Mul255(texel[3], c.a);
        if (a == 0) continue;
        uint32_t r = Mul255(texel[0], c.r), g = Mul255(texel[1], c.g), b = Mul255(texel[2], c.b);
        uint32_t d = row[x];
        uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        if constexpr (Mode == BlendMode::Additive) {
            dr = std::min<uint32_t>(255, dr + Mul255(r, a));
            dg = std::min<uint32_t>(255, dg + Mul255(g, a));
            db = std::min<uint32_t>(255, db + Mul255(b, a));
        } else {
            uint32_t ia = 255 - a;
            dr = Mul255(r, a) + Mul255(dr, ia);
            dg = Mul255(g, a) + Mul255(dg, ia);
            db = Mul255(b, a) + Mul255(db, ia);
        }
        row[x] = 0xFF000000u | (dr << 16) | (dg << 8) | db;
    }
}

// Additive light from a white image (glows): the added colour depends on the texel's alpha
// only, so it comes from a table made once per quad.
void BlitRowLight(uint32_t* row, const uint8_t* src, int x0, int x1, int64_t u, int64_t stepU, int maxU,
                  const uint32_t* light) {
    for (int x = x0; x < x1; ++x, u += stepU) {
        const int tx = TexelIndex(u, maxU);
        uint32_t add = light[src[tx * 4 + 3]];
        uint32_t d = row[x];
        uint32_t dr = ((d >> 16) & 0xFF) + (add >> 16), dg = ((d >> 8) & 0xFF) + ((add >> 8) & 0xFF),
                 db = (d & 0xFF) + (add & 0xFF);
        dr = dr > 255 ? 255 : dr;
        dg = dg > 255 ? 255 : dg;
        db = db > 255 ? 255 : db;
        row[x] = 0xFF000000u | (dr << 16) | (dg << 8) | db;
    }
}

using RowFn = void (*)(uint32_t*, const uint8_t*, int, int, int64_t, int64_t, int, uint32_t, uint32_t,
                       uint32_t, uint32_t);

template <BlendMode Mode>
RowFn PickRow(bool tint, bool fade) {
    if (tint) return fade ? BlitRow<Mode, true, true> : BlitRow<Mode, true, false>;
    return fade ? BlitRow<Mode, false, true> : BlitRow<Mode, false, false>;
}

}  // namespace

void SoftwareRaster::BlitQuad(const SDL_Surface* source, float x0, float y0, float x1, float y1, float u0,
                              float v0, float u1, float v1, RasterColor c, BlendMode blend, bool whiteImage,
                              bool disc) {
    if (!target_ || !source || c.a == 0 || !(x1 > x0) || !(y1 > y0) || !Finite(x0, y0, x1, y1)) return;
    int px0 = std::max(CeilCentre(x0), clip_.x0), px1 = std::min(CeilCentre(x1), clip_.x1);
    int py0 = std::max(CeilCentre(y0), clip_.y0), py1 = std::min(CeilCentre(y1), clip_.y1);
    if (px0 >= px1 || py0 >= py1) return;
    // The texel sums start at px0, py0 whatever the scissor: it only narrows what is written.
    const int dx0 = std::max(px0, draw_.x0), dx1 = std::min(px1, draw_.x1);
    const int dy0 = std::max(py0, draw_.y0), dy1 = std::min(py1, draw_.y1);
    if (dx0 >= dx1 || dy0 >= dy1) return;
    const int sw = source->w, sh = source->h;
    // Texel coordinates advance by a fixed step per pixel (16.16 fixed point), sampled nearest.
    float du = (u1 - u0) * static_cast<float>(sw) / (x1 - x0);
    float dv = (v1 - v0) * static_cast<float>(sh) / (y1 - y0);
    float uStart = u0 * static_cast<float>(sw) + (static_cast<float>(px0) + 0.5f - x0) * du;
    float vStart = v0 * static_cast<float>(sh) + (static_cast<float>(py0) + 0.5f - y0) * dv;
    const int64_t stepU = Fixed16(du);
    bool oneToOne = std::fabs(std::fabs(du) - 1) < 0.01f && std::fabs(std::fabs(dv) - 1) < 0.01f;
    if (std::fabs(du) < 1.5f && std::fabs(dv) < 1.5f && !oneToOne && sw > 1 && sh > 1) {
        // Enlarged or mildly shrunk: smooth sampling (texel centres at +0.5). Text at its own
        // size and strongly shrunk images (small glows) take the nearest texel.
        const int64_t u = Fixed16(uStart - 0.5f) + stepU * (dx0 - px0);
        for (int y = dy0; y < dy1; ++y) {
            float vy = std::max(0.0f, vStart + dv * static_cast<float>(y - py0) - 0.5f);
            int ty = TexelIndex(vy, sh - 1);
            int ty1 = std::min(ty + 1, sh - 1);
            auto fy = static_cast<uint32_t>(std::clamp((vy - static_cast<float>(ty)) * 256.0f, 0.0f, 256.0f));
            const auto* base = static_cast<const uint8_t*>(source->pixels);
            const uint8_t* top = base + static_cast<ptrdiff_t>(ty) * source->pitch;
            const uint8_t* bottom = base + static_cast<ptrdiff_t>(ty1) * source->pitch;
            if (blend == BlendMode::Additive) {
                BlitRowSmooth<BlendMode::Additive>(Row(target_, y), top, bottom, fy, dx0, dx1, u, stepU,
                                                   sw - 1, c);
            } else {
                BlitRowSmooth<BlendMode::Alpha>(Row(target_, y), top, bottom, fy, dx0, dx1, u, stepU, sw - 1,
                                                c);
            }
        }
        return;
    }
    const int64_t u = Fixed16(uStart);
    if (whiteImage && blend == BlendMode::Additive) {
        uint32_t light[256];
        for (uint32_t a = 0; a < 256; ++a) {
            uint32_t k = Mul255(a, c.a);
            light[a] = (Mul255(c.r, k) << 16) | (Mul255(c.g, k) << 8) | Mul255(c.b, k);
        }
        float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
        for (int y = dy0; y < dy1; ++y) {
            int ty = TexelIndex(vStart + dv * static_cast<float>(y - py0), sh - 1);
            const auto* src =
                static_cast<const uint8_t*>(source->pixels) + static_cast<ptrdiff_t>(ty) * source->pitch;
            int sx0 = dx0, sx1 = dx1;
            if (disc) {
                // Outside the inscribed ellipse the image is clear: skip those pixels.
                float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
                float half = dy * dy < 1 ? rx * std::sqrt(1 - dy * dy) + 1 : 0;
                sx0 = std::max(dx0, CeilCentre(cx - half));
                sx1 = std::min(dx1, CeilCentre(cx + half));
                if (sx0 >= sx1) continue;
            }
            BlitRowLight(Row(target_, y), src, sx0, sx1, u + stepU * (sx0 - px0), stepU, sw - 1, light);
        }
        return;
    }
    bool tint = c.r != 255 || c.g != 255 || c.b != 255;
    bool fade = c.a != 255;
    RowFn row = blend == BlendMode::Additive ? PickRow<BlendMode::Additive>(tint, fade)
                                             : PickRow<BlendMode::Alpha>(tint, fade);
    const int64_t rowU = u + stepU * (dx0 - px0);
    for (int y = dy0; y < dy1; ++y) {
        int ty = TexelIndex(vStart + dv * static_cast<float>(y - py0), sh - 1);
        const auto* src =
            static_cast<const uint8_t*>(source->pixels) + static_cast<ptrdiff_t>(ty) * source->pitch;
        row(Row(target_, y), src, dx0, dx1, rowU, stepU, sw - 1, c.r, c.g, c.b, c.a);
    }
}

void SoftwareRaster::BuildGlowLevels(const SDL_Surface* glow) {
    glowSource_ = glow;
    glowLevels_.clear();
    int size = std::min(glow->w, glow->h);
    AlphaLevel top;
    top.size = size;
    top.alpha.resize(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        const auto* row = static_cast<const uint8_t*>(glow->pixels) + static_cast<ptrdiff_t>(y) * glow->pitch;
        for (int x = 0; x < size; ++x) top.alpha[static_cast<size_t>(y) * size + x] = row[x * 4 + 3];
    }
    glowLevels_.push_back(std::move(top));
    while (glowLevels_.back().size >= 16) {
        const AlphaLevel& big = glowLevels_.back();
        AlphaLevel small;
        small.size = big.size / 2;
        small.alpha.resize(static_cast<size_t>(small.size) * small.size);
        for (int y = 0; y < small.size; ++y) {
            for (int x = 0; x < small.size; ++x) {
                const uint8_t* p = &big.alpha[static_cast<size_t>(2 * y) * big.size + 2 * x];
                small.alpha[static_cast<size_t>(y) * small.size + x] =
                    static_cast<uint8_t>((p[0] + p[1] + p[big.size] + p[big.size + 1] + 2) / 4);
            }
        }
        glowLevels_.push_back(std::move(small));
    }
}

void SoftwareRaster::BlitGlow(const SDL_Surface* glow, float x0, float y0, float x1, float y1,
                              RasterColor c) {
    if (!target_ || !glow || c.a == 0 || !(x1 > x0) || !(y1 > y0) || !Finite(x0, y0, x1, y1)) return;
    if (glow != glowSource_) BuildGlowLevels(glow);
    int px0 = std::max(CeilCentre(x0), clip_.x0), px1 = std::min(CeilCentre(x1), clip_.x1);
    int py0 = std::max(CeilCentre(y0), clip_.y0), py1 = std::min(CeilCentre(y1), clip_.y1);
    if (px0 >= px1 || py0 >= py1) return;
    // The smallest copy still at least as large as the glow on screen.
    const float extent = std::max(x1 - x0, y1 - y0);
    const AlphaLevel* level = &glowLevels_.front();
    for (const AlphaLevel& l : glowLevels_) {
        if (static_cast<float>(l.size) >= extent) level = &l;
    }
    const int n = level->size;
    uint32_t light[256];
    for (uint32_t a = 0; a < 256; ++a) {
        uint32_t k = Mul255(a, c.a);
        light[a] = (Mul255(c.r, k) << 16) | (Mul255(c.g, k) << 8) | Mul255(c.b, k);
    }
    const float du = static_cast<float>(n) / (x1 - x0), dv = static_cast<float>(n) / (y1 - y0);
    const int64_t stepU = Fixed16(du);
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
    // d + add per colour byte, each held at 255, in one word (add's top byte is 0): the same
    // pixels as three clamped sums, in fewer steps.
    const auto addSaturate = [](uint32_t d, uint32_t add) {
        const uint32_t sum = ((d & 0x007F7F7Fu) + (add & 0x007F7F7Fu)) ^ ((d ^ add) & 0x00808080u);
        const uint32_t carry = ((d & add) | ((d | add) & ~sum)) & 0x00808080u;  // bytes that overflowed
        return 0xFF000000u | sum | ((carry >> 7) * 0xFFu);
    };
    for (int y = std::max(py0, draw_.y0); y < std::min(py1, draw_.y1); ++y) {
        float fy = static_cast<float>(y) + 0.5f;
        // Outside the inscribed ellipse the glow is clear: skip those pixels.
        float dy = (fy - cy) / ry;
        if (dy * dy >= 1) continue;
        float half = rx * std::sqrt(1 - dy * dy) + 1;
        const int sx0 = std::max(px0, CeilCentre(cx - half));
        const int sx1 = std::min({px1, CeilCentre(cx + half), draw_.x1});
        const int first = std::max(sx0, draw_.x0);  // the sums start at sx0 whatever the scissor
        if (first >= sx1) continue;
        int ty = TexelIndex((fy - y0) * dv, n - 1);
        const uint8_t* alpha = level->alpha.data() + static_cast<ptrdiff_t>(ty) * n;
        int64_t u = Fixed16((static_cast<float>(sx0) + 0.5f - x0) * du) + stepU * (first - sx0);
        uint32_t* row = Row(target_, y);
        int x = first;
#ifdef __SSE2__
        // Four pixels per step: the light is looked up one texel at a time, the clamped sums of
        // the colour bytes are done together (the same pixels as addSaturate).
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= sx1; x += 4, u += 4 * stepU) {
            const uint32_t l0 = light[alpha[TexelIndex(u, n - 1)]];
            const uint32_t l1 = light[alpha[TexelIndex(u + stepU, n - 1)]];
            const uint32_t l2 = light[alpha[TexelIndex(u + 2 * stepU, n - 1)]];
            const uint32_t l3 = light[alpha[TexelIndex(u + 3 * stepU, n - 1)]];
            const __m128i add = _mm_set_epi32(static_cast<int>(l3), static_cast<int>(l2),
                                              static_cast<int>(l1), static_cast<int>(l0));
            auto* out = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(out, _mm_or_si128(_mm_adds_epu8(_mm_loadu_si128(out), add), opaque));
        }
#endif
        for (; x < sx1; ++x, u += stepU) {
            const int tx = TexelIndex(u, n - 1);
            row[x] = addSaturate(row[x], light[alpha[tx]]);
        }
    }
}

void SoftwareRaster::FillTriangle(const float* p0, const float* p1, const float* p2, RasterColor color,
                                  BlendMode blend, bool opaque) {
    if (!target_ || (color.a == 0 && !opaque) || !Finite(p0[0], p0[1], p1[0], p1[1]) ||
        !std::isfinite(p2[0]) || !std::isfinite(p2[1]))
        return;
    const float* v[3] = {p0, p1, p2};
    std::sort(v, v + 3, [](const float* a, const float* b) { return a[1] < b[1]; });
    float y0 = v[0][1], y2 = v[2][1];
    int yStart = std::max(CeilCentre(y0), draw_.y0), yEnd = std::min(CeilCentre(y2), draw_.y1);
    if (yStart >= yEnd) return;
    // Each edge's x change per unit of y, worked out once rather than divided out per row.
    auto slope = [](const float* a, const float* b) {
        float dy = b[1] - a[1];
        return dy == 0 ? 0.0f : (b[0] - a[0]) / dy;
    };
    const float longSlope = slope(v[0], v[2]), upperSlope = slope(v[0], v[1]), lowerSlope = slope(v[1], v[2]);
    auto edgeX = [](const float* a, float k, float y) { return a[0] + k * (y - a[1]); };
    for (int y = yStart; y < yEnd; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float xa = edgeX(v[0], longSlope, yc);  // the long edge
        float xb = yc < v[1][1] ? edgeX(v[0], upperSlope, yc) : edgeX(v[1], lowerSlope, yc);
        if (xa > xb) std::swap(xa, xb);
        Span(y, CeilCentre(xa), CeilCentre(xb), color, blend, opaque);
    }
}

}  // namespace bx
