/*
 * Draws a balancing report as a win-rate matrix and saves it as a PNG. The entry function makes an
 * offscreen surface with a software renderer on it, has the chart laid out into a draw list in
 * canvas units, then sorts, renders, flushes and saves. The words live in a label store that has
 * to outlast the rendering of the list. The roster size picks one of two layouts, which differ in
 * headings, margins and pixel scale.
 */
#include "match/BalanceSimChart.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include "match/BalanceSim.h"
#include "match/FighterSandbox.h"
#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/text/Text.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("sim");
    return log;
}

constexpr float kWidth = 1280, kHeight = 720;  // canvas units
// At 8 fighters the columns carry names and the picture is 1280x720 pixels; at 9 the columns are
// numbered and it is 2560x1440.
constexpr size_t kFullNamesUpTo = 8;           // more fighters: columns headed by number
const bx::Color kBackground{0.09f, 0.10f, 0.13f, 1};
const bx::Color kGrid{0.05f, 0.05f, 0.07f, 1};
const bx::Color kNeverMet{0.30f, 0.31f, 0.34f, 1};
const bx::Color kText{0.93f, 0.94f, 0.96f, 1};
const bx::Color kDim{0.70f, 0.72f, 0.76f, 1};

// Red at 0, yellow at one half, green at 1.
bx::Color RateColour(double rate) {
    const bx::Color red{0.80f, 0.17f, 0.15f, 1}, yellow{0.90f, 0.78f, 0.20f, 1},
        green{0.18f, 0.68f, 0.28f, 1};
    const float t = float(std::clamp(rate, 0.0, 1.0));
    // Each half of the range has its own blend, stretched to 0..1: a rate of 0.25 gives t * 2 =
    // 0.5, midway between red and yellow, and 0.75 gives (0.75 - 0.5) * 2 = 0.5, midway between
    // yellow and green.
    return t < 0.5f ? bx::Lerp(red, yellow, t * 2) : bx::Lerp(yellow, green, (t - 0.5f) * 2);
}

// The chart's words, kept alive until the frame is drawn (each caches its raster).
class Labels {
public:
    void Add(bx::DrawList& list, const bx::DrawState& state, const std::string& text, bx::Vec2 topLeft,
             bx::Vec2 box, float size, bx::TextAlign align, bx::Color colour, bool bold = false) {
        bx::TextLabel& label = labels_.emplace_back();
        bx::TextStyle style;
        style.size = size;
        style.color = colour;
        style.align = align;
        style.valign = bx::TextVAlign::Middle;
        style.wrap = false;
        style.bestFit = true;
        style.minSize = std::min(size, 6.0f);
        style.bold = bold;
        label.SetStyle(style);
        label.SetBox(box);
        label.SetText(text);
        label.Draw(list, state, topLeft);
    }

private:
    std::deque<bx::TextLabel> labels_;  // a deque: labels never move once drawn
};

// Only fills the list; nothing reaches the surface until the caller renders it. An empty roster
// still gets the title and the "overall" heading.
void DrawChart(const BalanceSimReport& report, bx::DrawList& list, Labels& labels) {
    bx::DrawState state;
    state.space = bx::DrawSpace::Screen;
    const size_t n = report.fighters.size();
    const bool fullNames = n <= kFullNamesUpTo;
    int matches = 0;
    for (const SimPairResult& p : report.pairs) matches += p.matches;
    char title[160];
    std::snprintf(title, sizeof title,
                  "Win rate %%, row against column  ·  %zu fighters  ·  %s  ·  %d matches", n,
                  DifficultyName(report.difficulty), matches);
    labels.Add(list, state, title, {20, 8}, {kWidth - 40, 40}, 26, bx::TextAlign::Left, kText, true);

    const float top = fullNames ? 110 : 80, bottom = 20, nameWidth = fullNames ? 210 : 190, overall = 90;
    // The smaller of the two fits keeps the cells square and on the canvas, and the max with 1
    // avoids dividing by zero. Three fighters: min(590 / 3, 920 / 3) = 196.7; twenty: min(620 /
    // 20, 940 / 20) = 31.
    const float cell = std::min((kHeight - top - bottom) / float(std::max<size_t>(n, 1)),
                                (kWidth - 40 - nameWidth - overall - 20) / float(std::max<size_t>(n, 1)));
    // The matrix with its names and the overall column, centred across the canvas.
    const float margin = std::max(20.0f, (kWidth - (nameWidth + float(n) * cell + 20 + overall)) / 2);
    // With three fighters the block is 210 + 590 + 20 + 90 = 910 wide, so the margin is 185 and
    // the cells start at 395.
    const float left = margin + nameWidth;
    const float textSize = std::clamp(cell * 0.38f, 7.0f, 30.0f);
    // Small cells show the bare number (the title says it is a percentage).
    const bool percentSign = cell >= 40;
    const float nameSize = std::clamp(cell * 0.45f, 9.0f, 24.0f);

    for (size_t col = 0; col < n; ++col) {
        const std::string head =
            fullNames ? BalanceSim::FighterName(report.fighters[col]) : std::to_string(col + 1);
        labels.Add(list, state, head, {left + float(col) * cell, top - 44}, {cell, 40}, nameSize,
                   bx::TextAlign::Center, kDim, true);
    }
    labels.Add(list, state, "overall", {left + float(n) * cell + 20, top - 44}, {overall, 40}, 18,
               bx::TextAlign::Center, kDim, true);

    char text[32];
    for (size_t row = 0; row < n; ++row) {
        const float y = top + float(row) * cell;
        const int fighter = report.fighters[row];
        const std::string name = fullNames
                                     ? BalanceSim::FighterName(fighter)
                                     : std::to_string(row + 1) + "  " + BalanceSim::FighterName(fighter);
        labels.Add(list, state, name, {margin, y}, {nameWidth - 12, cell}, nameSize, bx::TextAlign::Right,
                   kText);
        for (size_t col = 0; col < n; ++col) {
            const float x = left + float(col) * cell;
            // The diagonal counts as never met without asking for a share, so it stays grey even
            // when a fighter played its own mirror match.
            const double share = row == col ? -1 : report.WinShare(fighter, report.fighters[col]);
            const bx::Color fill = share < 0 ? kNeverMet : RateColour(share);
            // Rectangles are placed by their centre. The fill is 2 units smaller than the dark
            // square under it, which leaves a 1-unit border on each side.
            list.AddRect(state, {x + cell / 2, y + cell / 2}, {cell, cell}, 0, kGrid);
            list.AddRect(state, {x + cell / 2, y + cell / 2}, {cell - 2, cell - 2}, 0, fill);
            if (share < 0) continue;
            // Adding 0.5 before the cut to int rounds the share: 2/3 becomes 66.67 + 0.5 = 67.17,
            // shown as 67.
            std::snprintf(text, sizeof text, percentSign ? "%d%%" : "%d", int(share * 100 + 0.5));
            labels.Add(list, state, text, {x, y}, {cell, cell}, textSize, bx::TextAlign::Center,
                       bx::Color::Black());
        }
        // The fighter's rate over all its matches.
        const auto it = std::find_if(report.standings.begin(), report.standings.end(),
                                     [fighter](const SimFighterResult& s) { return s.fighter == fighter; });
        // A fighter without matches has a winRate() of 0, which would paint a red 0%; its overall
        // cell is left empty instead.
        if (it == report.standings.end() || it->matches == 0) continue;
        const float x = left + float(n) * cell + 20;
        list.AddRect(state, {x + overall / 2, y + cell / 2}, {overall, cell - 2}, 0,
                     RateColour(it->winRate()));
        std::snprintf(text, sizeof text, "%.0f%%", it->winRate() * 100);
        labels.Add(list, state, text, {x, y}, {overall, cell}, std::min(textSize, 24.0f),
                   bx::TextAlign::Center, bx::Color::Black(), true);
    }
}

}  // namespace

bool WriteWinRateChart(const BalanceSimReport& report, const std::string& path) {
    // A large roster gets twice the pixels, so its small cells stay readable.
    const int scale = report.fighters.size() > kFullNamesUpTo ? 2 : 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(kWidth) * scale, int(kHeight) * scale, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        Log().error("{}: --chart: no offscreen surface to draw on: {}", path, SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    SDL_RenderSetLogicalSize(sdl, int(kWidth), int(kHeight));
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // The raster scale belongs to the whole font system, so the previous value is kept and put
    // back after drawing; the early return above comes before the change.
    const float rasterScale = bx::Fonts::RasterScale();
    bx::Fonts::SetRasterScale(float(scale));
    bool ok = false;
    {
        // The renderer, labels and list are gone at the end of this block, before the SDL renderer
        // they were drawn with is destroyed.
        auto renderer = std::make_unique<bx::Renderer>(sdl);
        if (scale == 1) renderer->SetSoftwareTarget(surface);
        Labels labels;
        bx::DrawList list;
        DrawChart(report, list, labels);
        list.Sort();
        renderer->Clear(kBackground);
        renderer->Draw(list, nullptr);
        // SDL batches draw calls; without the flush the surface could be saved before they have
        // reached its pixels.
        SDL_RenderFlush(sdl);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) Log().error("{}: --chart: the PNG could not be written: {}", path, SDL_GetError());
    }
    bx::Fonts::SetRasterScale(rasterScale);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return ok;
}
